#include "platform/daq/sim/SubjectBank.h"

#include <algorithm>

namespace daq::sim {

SubjectBank::SubjectBank(std::vector<Subject> subjects, bool multiplexed)
    : subjects_(std::move(subjects)), multiplexed_(multiplexed) {
  timeline_.emplace_back(core::Nanos(0), multiplexed_ || subjects_.empty() ? 0u : 1u);
}

void SubjectBank::select(uint32_t mask, core::Nanos at) {
  mask &= subjects_.size() >= 32 ? ~0u : (1u << subjects_.size()) - 1u;
  if (mask == timeline_.back().second) return;
  // The clock never runs back; a late write lands at the latest time known.
  timeline_.emplace_back(std::max(at, timeline_.back().first), mask);
}

uint32_t SubjectBank::selectionAt(core::Nanos at) const {
  auto it = std::upper_bound(timeline_.begin(), timeline_.end(), at,
                             [](core::Nanos t, const auto& e) { return t < e.first; });
  return it == timeline_.begin() ? timeline_.front().second : std::prev(it)->second;
}

void SubjectBank::advanceTo(double t, double dt) {
  if (t <= advancedTo_) return;
  advancedTo_ = t;
  for (Subject& s : subjects_) s.advance(t, dt);
}

}  // namespace daq::sim
