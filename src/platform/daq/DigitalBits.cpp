/*
 * The output side remembers the level it last drove, reduced to 0 or 1, while the input side reads
 * only on request and raises DataReady even without a board, then with false.
 */
#include "platform/daq/DigitalBits.h"

namespace daq {

int16_t DigitalBitOut::bitValue() const { return board() ? value_ : int16_t(0); }

void DigitalBitOut::setBitValue(int16_t v) {
  Board* b = board();
  if (!b) return;
  value_ = v != 0 ? 1 : 0;
  b->digitalBitOut(port_, bit_, value_, now());
}

bool DigitalBitOut::deliver(std::string_view member, const core::Value& value) {
  if (member != "BitValue") return false;
  setBitValue(core::asBool(value) ? 1 : 0);
  return true;
}

void DigitalBitIn::request() {
  Board* b = board();
  level_ = b && b->digitalBitIn(port_, bit_, now()) != 0;
  raise("DataReady", core::Value(level_));
}

}  // namespace daq
