#pragma once
// Simulated subjects as the end-to-end checks and the accuracy report run them: each with its
// truth (the numbers its scenario configures), the operator's road to its sensor, and the
// tolerances the engine is held to.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/Harness.h"

namespace vantrel::test {

struct Truth {
  float spo2 = 0, heartRate = 0, breathRate = 0, pulseDistention = 0, breathDistention = 0, temperature = 0;
};

struct ScenarioRow {
  std::string name;
  std::string kind = "adult-mouse";  // the simulator's subject kind
  std::string sensor = "small-collar";
  bool awake = false;
  int subjectClass = 2;   // the class button of the set-up (Command<n>)
  int sensorButton = 1;   // the sensor button (Command<n>)
  Truth truth;
  std::string extra;      // further subject settings, JSON members ("events": [...])
  double seconds = 90;    // of monitoring
  // The subject's perfusion; the truth's pulse distention is what the sensor sees (the artery's
  // swing times the perfusion).
  float perfusion = 1;
  std::string board = "";  // further oximeter-board settings, JSON members (faults)
  uint64_t seed = 0;       // the scenario's seed; 0 keeps the simulator's default
  // The beat rhythm: the kind's own sinus arrhythmia and beat jitter times `rhythm`, or, when
  // `strongRhythm`, 10 % arrhythmia and 3 % jitter whatever the kind.
  double rhythm = 1;
  bool strongRhythm = false;
  double apneaFrom = -1;   // seconds: the subject stops breathing then, to the end of the run
};

inline constexpr double kStrongArrhythmia = 0.10, kStrongJitter = 0.03;

// The scenario file of a row: the three boards, one subject on the multiplexer's first line.
std::string scenarioJson(const ScenarioRow& row);
HarnessOptions scenarioBoards(const ScenarioRow& row);

// Through the main menu, the set-up sequence (every weight question confirmed) and Start/Reset.
void monitorSubject(Harness& h, const ScenarioRow& row);

// The table of subjects: mouse and rat, neonatal to large, both states, every sensor family.
const std::vector<ScenarioRow>& scenarioTable();

// What the operator reads, sampled after every block.
struct Readings {
  double seconds = 0;
  float spo2 = 0, heartRate = 0, breathRate = 0, pulseDistention = 0, breathDistention = 0, temperature = 0;
  bool spo2Valid = false, heartRateValid = false, breathRateValid = false, pulseDistentionValid = false,
       breathDistentionValid = false;
  int32_t errorCode = 0;
  // Readouts the monitoring window shows greyed out: the program's own word that they are not
  // to be trusted now.
  bool spo2Grey = false, heartRateGrey = false, breathRateGrey = false, pulseDistentionGrey = false,
       breathDistentionGrey = false;
};
Readings read(const Harness& h, double seconds);

// Runs the row for its seconds, calling `each` after every block.
void runRow(Harness& h, const ScenarioRow& row, const std::function<void(const Readings&)>& each);

}  // namespace vantrel::test
