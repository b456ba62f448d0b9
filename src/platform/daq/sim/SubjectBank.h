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

class SubjectBank {
 public:
  // Without a multiplexer the unit is wired straight to subject 1.
  SubjectBank(std::vector<Subject> subjects, bool multiplexed);

  int count() const { return int(subjects_.size()); }
  // Subject by number, 1 to count().
  Subject& subject(int number) { return subjects_.at(size_t(number - 1)); }
  const Subject& subject(int number) const { return subjects_.at(size_t(number - 1)); }
  bool multiplexed() const { return multiplexed_; }

  // Connected subjects as a mask, bit n - 1 for subject n; subjects beyond count() are
  // dropped (an empty multiplexer input).
  void select(uint32_t mask, core::Nanos at);
  uint32_t selectionAt(core::Nanos at) const;
  uint32_t selection() const { return timeline_.back().second; }
  // Every change of the connection, in time order; the first entry is the state at start.
  const std::vector<std::pair<core::Nanos, uint32_t>>& timeline() const { return timeline_; }

  // Moves every subject on to time `t` by one sample period `dt`; a time already reached
  // changes nothing, so several readers of the same subjects do not speed them up.
  void advanceTo(double t, double dt);

 private:
  std::vector<Subject> subjects_;
  bool multiplexed_;
  std::vector<std::pair<core::Nanos, uint32_t>> timeline_;
  double advancedTo_ = -1e300;
};

}  // namespace daq::sim
