#pragma once
// A light trace built beat by beat for the replay subject: each beat's interval follows the
// breathing (sinus arrhythmia) and a seeded random share, and the breathing may or may not swing
// the light. The trace holds a whole number of beats and breaths, so it repeats seamlessly and
// its mean beat rate is exactly the one asked for.
#include <cstdint>
#include <filesystem>
#include <string>

#include "support/Harness.h"
#include "support/Scenarios.h"

namespace vantrel::test {

struct BeatByBeat {
  double heartRate = 500;     // mean beats per minute over the trace
  double breathRate = 100;    // breaths per minute, which the arrhythmia follows
  double rsaDepth = 0;        // peak swing of the interval with the breathing, a share of the mean interval
  double jitter = 0;          // standard deviation of each interval's random share
  uint64_t seed = 1;
  bool breathingInLight = true;
  // An apnea in the trace: the breathing leaves the light from this second (rounded to a whole
  // breath) for this long; the arrhythmia goes on, as the replayed pleth keeps it.
  double apneaAt = -1, apneaSeconds = 0;
  double seconds = 60;        // length of the trace, which the replay repeats
  double pulseDepth = 1;      // the pulse's dip in the light, as a multiple of a mouse's on a collar
  double breathDepth = 1;     // the breathing's dip, likewise
  double sampleRate = 300;    // of the trace; the replay resamples it to the board's rate
};

// Blood volume over one beat (phase 0 to 1 gives 0 to 1 and back): a quick rise over 15 % of
// the beat, a slow fall.
double beatVolume(double phase);

// Writes the trace as "red,ir" transmitted light per sample.
void writeBeatByBeatTrace(const std::filesystem::path& file, const BeatByBeat& b);

// The three boards with the replay subject (an anesthetized adult mouse on a small collar)
// playing `traceFile` at `sampleRate`; the trace is found beside `scenarioFile`.
HarnessOptions replayBoards(const std::string& scenarioFile, const std::string& traceFile, double sampleRate);

// The operator's road to that subject, monitored for `seconds`.
ScenarioRow replayRoad(double seconds);

}  // namespace vantrel::test
