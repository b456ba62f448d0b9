#include "platform/daq/sim/SubjectBank.h"

#include <algorithm>

namespace daq::sim {

SubjectBank::SubjectBank(std::vector<Subject> subjects, bool multiplexed)
    : subjects_(std::move(subjects)), stepsTaken_(subjects_.size(), 0), multiplexed_(multiplexed) {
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

void SubjectBank::advanceTo(double t0, int64_t n, double dt) {
  const double t = sampleTime(t0, n, dt);
  if (t <= advancedTo_) return;
  advancedTo_ = t;
  if (!runs_.empty()) {
    Run& last = runs_.back();
    if (last.t0 == t0 && last.dt == dt && last.first + last.count == n) {
      ++last.count;
      ++steps_;
      return;
    }
  }
  runs_.push_back(Run{t0, dt, n, 1, steps_});
  ++steps_;
}

Subject& SubjectBank::caughtUp(int number) const {
  Subject& s = subjects_.at(size_t(number - 1));
  int64_t& taken = stepsTaken_[size_t(number - 1)];
  if (taken == steps_) return s;
  // Most often the subject is one step behind, within the latest run.
  if (const Run& last = runs_.back(); taken + 1 == steps_ && taken >= last.step) {
    s.advance(sampleTime(last.t0, last.first + (taken - last.step), last.dt), last.dt);
    ++taken;
    return s;
  }
  // The run holding the first step not yet taken, then every step from there on.
  auto run = std::upper_bound(runs_.begin(), runs_.end(), taken, [](int64_t step, const Run& r) { return step < r.step; });
  for (--run; taken < steps_; ++run) {
    for (int64_t k = taken - run->step; k < run->count; ++k, ++taken)
      s.advance(sampleTime(run->t0, run->first + k, run->dt), run->dt);
  }
  return s;
}

}  // namespace daq::sim
