/*
 * Wire deliveries and direct calls share one write path, which looks the board up afresh and drops
 * the level before storing it when there is none.
 */
#include "platform/daq/AnalogOut.h"

namespace daq {

double AnalogOut::value() const { return board() ? value_ : 0.0; }

void AnalogOut::setValue(double volts) {
  Board* b = board();
  if (!b) return;
  value_ = volts;
  b->analogOut(channel_, range_, float(volts), now());
}

bool AnalogOut::deliver(std::string_view member, const core::Value& value) {
  if (member == "Value") {
    setValue(core::asDouble(value));
  } else if (member == "Range") {
    setRange(blocks::asLong(value));
  } else {
    return false;
  }
  return true;
}

}  // namespace daq
