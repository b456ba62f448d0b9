/*
 * Turns the six digital lines into a subject mask and passes it to the shared subject bank with
 * the time of the write. The bank keeps the selection that the oximeter board measures through.
 */
#include "platform/daq/sim/MultiplexerBoard.h"

#include <bit>

#include "platform/daq/sim/OximeterBoard.h"

namespace daq::sim {

MultiplexerBoard::MultiplexerBoard(std::shared_ptr<SubjectBank> subjects, std::string name)
    : subjects_(std::move(subjects)), name_(std::move(name)) {}

uint32_t MultiplexerBoard::decode(const std::array<bool, 6>& l) {
  if (!l[5]) return 0;
  const unsigned k = (l[0] ? 4u : 0u) | (l[1] ? 2u : 0u) | (l[2] ? 1u : 0u);
  // With both banks enabled two sensors share the unit's input.
  return (l[3] ? 1u << k : 0u) | (l[4] ? 1u << (8 + k) : 0u);
}

void MultiplexerBoard::digitalBitOut(int32_t port, int32_t bit, int16_t value, core::Nanos at) {
  if (port != kFirstPort || bit < 0 || bit >= int32_t(lines_.size())) return;
  lines_[size_t(bit)] = value != 0;
  // Lines change one at a time, so the intermediate addresses are selected as well.
  subjects_->select(decode(lines_), at);
}

int16_t MultiplexerBoard::digitalBitIn(int32_t port, int32_t bit, core::Nanos) {
  if (port != kFirstPort || bit < 0 || bit >= int32_t(lines_.size())) return 0;
  return lines_[size_t(bit)] ? 1 : 0;
}

int MultiplexerBoard::selectedSubject() const {
  const uint32_t mask = subjects_->selection();
  return mask == 0 ? 0 : std::countr_zero(mask) + 1;
}

}  // namespace daq::sim
