#pragma once
// How the soak judges what the program read: at the end of each dwell of the auto cycle, each
// quantity of the subject just left against the subject's configured truth, with the accuracy
// report's targets where a dwell can meet them (see `dwellTolerance`), and the share of readings
// with code 0. Subjects the soak's set-up cannot serve are left out, by name and reason.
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

// What one dwell's mean of quantity `q` (an index into the accuracy report's table) is held to
// on this subject, in the table's terms (relative, or absolute where the table's is). The rates
// swing by the configured variability over 20 to 60 s, so the mean of a dwell of 15 to 20 s can
// stand that far from the configured rate: their targets widen by it. Pulse distention is held
// to what the design reaches (`kPulseDistentionShare`), not the target it cannot meet.
double dwellTolerance(const daq::sim::SubjectParams& subject, size_t q);

// A dwell is clean when at least this share of its settled readings carry code 0, as the
// end-to-end table asks of an anesthetized subject's last minute.
inline constexpr double kCleanShare = 0.9;

struct SubjectRecord {
  int number = 0;
  std::string description;  // kind, state and sensor
  std::string excluded;     // why the set-up cannot serve it; empty when judged
  Truth truth;
  int dwells = 0;           // dwells judged
  // Per quantity: whether it is judged at all, and the dwells that met its target.
  std::array<bool, kJudgedQuantities> judged{};
  std::array<double, kJudgedQuantities> tolerance{};  // `dwellTolerance`
  std::array<int, kJudgedQuantities> onTarget{};
  int clean = 0;            // dwells with code 0 in at least `kCleanShare` of their readings
  // The last judged dwell per quantity: its verdict ("ok", "MISSED: ...") and mean reading.
  std::array<std::string, kJudgedQuantities> lastVerdict;
  std::array<double, kJudgedQuantities> lastReading{};
};

// A judged quantity must meet its target, and a subject's dwells be clean, in at least this
// share of the subject's dwells: a dwell is short, and judged on its second half only, so a
// stray reading weighs in it. Garbage misses in nearly every dwell.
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
  // Every judged quantity of every served subject met its target often enough, its dwells were
  // clean often enough, and at least one subject was served and judged.
  bool passed() const;
  // One line per subject: what it is, then either why it was left out or, per judged
  // quantity, the dwells on target (with the last dwell's verdict where too few were), and the
  // clean dwells.
  std::string report() const;

 private:
  std::vector<SubjectRecord> records_;
};

}  // namespace vantrel::test
