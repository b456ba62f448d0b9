#pragma once
// The subjects wired to the measurement unit, and which of them the multiplexer connects.
// Shared by the oximeter board (which sees the connected subjects' light) and the multiplexer
// board (which switches them).
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/daq/sim/Subject.h"

namespace daq::sim {

inline constexpr int kMaxSubjects = 16;

// The time of sample `n` of a scan that started at `t0`, as the board and the bank both
// reckon it.
inline double sampleTime(double t0, int64_t n, double dt) { return t0 + double(n) * dt; }

class SubjectBank {
 public:
  // Without a multiplexer the unit is wired straight to subject 1.
  SubjectBank(std::vector<Subject> subjects, bool multiplexed);

  int count() const { return int(subjects_.size()); }
  // Subject by number, 1 to count(), moved on to the latest sample first.
  Subject& subject(int number) { return caughtUp(number); }
  const Subject& subject(int number) const { return caughtUp(number); }
  bool multiplexed() const { return multiplexed_; }

  // Connected subjects as a mask, bit n - 1 for subject n; subjects beyond count() are
  // dropped (an empty multiplexer input).
  void select(uint32_t mask, core::Nanos at);
  uint32_t selectionAt(core::Nanos at) const;
  uint32_t selection() const { return timeline_.back().second; }
  // Every change of the connection, in time order; the first entry is the state at start.
  const std::vector<std::pair<core::Nanos, uint32_t>>& timeline() const { return timeline_; }

  // Moves every subject on to sample `n` of a scan that started at `t0`, by one sample period
  // `dt`; a time already reached changes nothing, so several readers of the same subjects do
  // not speed them up. A subject takes the steps when it is next looked at: one nobody looks
  // at (an unconnected input) costs nothing, and each keeps a random stream of its own, so
  // its course is the same either way.
  void advanceTo(double t0, int64_t n, double dt);

 private:
  // Samples first to first + count - 1 of one scan; `step` numbers the first of them among
  // all the steps so far.
  struct Run {
    double t0, dt;
    int64_t first, count, step;
  };
  Subject& caughtUp(int number) const;

  mutable std::vector<Subject> subjects_;
  mutable std::vector<int64_t> stepsTaken_;  // per subject
  bool multiplexed_;
  std::vector<std::pair<core::Nanos, uint32_t>> timeline_;
  std::vector<Run> runs_;
  int64_t steps_ = 0;
  double advancedTo_ = -1e300;
};

}  // namespace daq::sim
