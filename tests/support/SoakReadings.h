#pragma once
// How the soak judges what the program read: at the end of each dwell of the auto cycle, each
// quantity of the subject just left against the subject's configured truth, with the accuracy
// report's targets. Subjects the soak's set-up cannot serve are left out, by name and reason.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/daq/sim/Subject.h"
#include "support/Scenarios.h"
#include "support/SetupRoad.h"

namespace vantrel::test {

// Why the set-up cannot serve a subject configured so ("kind large-rat, not medium-rat"), or
// empty when it can.
std::string whyNotServed(const daq::sim::SubjectParams& subject, const SetUpFor& setUp);

// The numbers a subject's configuration sets, as its readouts should show them: the pulse
// distention is what the sensor sees (the artery's swing times the perfusion).
Truth configuredTruth(const daq::sim::SubjectParams& subject);

// The quantities of the accuracy report's table, by index.
inline constexpr size_t kJudgedQuantities = 6;

struct SubjectRecord {
  int number = 0;
  std::string description;  // kind, state and sensor
  std::string excluded;     // why the set-up cannot serve it; empty when judged
  Truth truth;
  int dwells = 0;           // dwells judged
  // Per quantity: whether it is judged at all, and the dwells that met its target.
  std::array<bool, kJudgedQuantities> judged{};
  std::array<int, kJudgedQuantities> onTarget{};
  // The last judged dwell per quantity: its verdict ("ok", "MISSED: ...") and mean reading.
  std::array<std::string, kJudgedQuantities> lastVerdict;
  std::array<double, kJudgedQuantities> lastReading{};
};

// A judged quantity must meet its target in at least this share of the subject's dwells: a
// dwell is short (10 s of valid signal, or the 30 s time-out), and over it the subject's own
// drift can carry the mean past a target that holds for the mean of a minute. Garbage misses
// in nearly every dwell.
inline constexpr double kOnTargetShare = 2.0 / 3.0;

class SoakReadings {
 public:
  // `subjects` in multiplexer order, subject 1 first; `breathDistention` whether the set-up
  // measures breath distention at all (the readout shows "na" when it does not).
  SoakReadings() = default;
  SoakReadings(const std::vector<daq::sim::SubjectParams>& subjects, const SetUpFor& setUp, bool breathDistention);

  // One dwell's readings on `subject`, seconds counted from the dwell's start.
  void dwellEnded(int subject, const std::vector<Readings>& readings);

  const std::vector<SubjectRecord>& subjects() const { return records_; }
  // Every judged quantity of every served subject met its target often enough, and at least
  // one subject was served and judged; `except` names a quantity left out of the verdict (its
  // short name, "PD"), which the report still shows.
  bool passed(std::string_view except = {}) const;
  // One line per subject: what it is, then either why it was left out or, per judged
  // quantity, the dwells on target (with the last dwell's verdict where too few were).
  std::string report() const;

 private:
  std::vector<SubjectRecord> records_;
};

}  // namespace vantrel::test
