/*
 * Builds a repeatable red and infrared light trace and the board set-up that replays it. The beat
 * intervals are drawn first and stretched to fill the trace exactly. The writer then walks the
 * samples in time order, finds each one's phase within its beat, and dims both colours by the
 * pulse and by the breathing. The replay set-up only names the trace file in its scenario text, so
 * the trace has to be written separately.
 */
#include "support/BeatByBeatTrace.h"

#include <cmath>
#include <fstream>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "platform/daq/sim/Random.h"
#include "platform/daq/sim/Scenario.h"

namespace vantrel::test {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kQuarter = kTwoPi / 4;

// The beat intervals (seconds), summing to the trace's length.
std::vector<double> intervals(const BeatByBeat& b) {
  // 500 beats a minute over 60 s gives 500 intervals with a mean of 0.12 s.
  const auto beats = size_t(std::lround(b.heartRate * b.seconds / 60));
  if (beats < 2) throw std::invalid_argument("a beat-by-beat trace needs at least two beats");
  daq::sim::Random rng(b.seed);
  const double mean = 60 / b.heartRate;
  std::vector<double> out(beats);
  double t = 0;
  for (double& interval : out) {
    interval = mean * (1 + b.rsaDepth * std::sin(kTwoPi * b.breathRate / 60 * t)) * (1 + b.jitter * rng.normal());
    t += interval;
  }
  // The swing and the random share move the sum off the trace length; one common factor restores
  // it and keeps the intervals' proportions.
  const double scale = b.seconds / std::accumulate(out.begin(), out.end(), 0.0);
  for (double& interval : out) interval *= scale;
  return out;
}

}  // namespace

// The squared sine and cosine both reach 1 at phase 0.15, so the curve has no step where the rise
// hands over to the fall.
double beatVolume(double phase) {
  constexpr double kRise = 0.15;
  return phase < kRise ? std::pow(std::sin(kQuarter * phase / kRise), 2)
                       : std::pow(std::cos(kQuarter * (phase - kRise) / (1 - kRise)), 2);
}

void writeBeatByBeatTrace(const std::filesystem::path& file, const BeatByBeat& b) {
  // A whole number of breaths, so that the repeat does not break the breathing either.
  const double breathHz = std::round(b.breathRate * b.seconds / 60) / b.seconds;
  const std::vector<double> beat = intervals(b);
  // The breathing dip is zero at whole breaths, so cutting there leaves no jump in the light. At
  // 100 breaths a minute, 10 s is 16.7 breaths, rounded to 17, or 10.2 s.
  const double apneaFrom = std::round(b.apneaAt * breathHz) / breathHz;
  const double apneaTo = apneaFrom + std::round(b.apneaSeconds * breathHz) / breathHz;
  std::ofstream out(file);
  out << "red,ir\n";
  size_t k = 0;
  double beatStart = 0;
  for (long n = 0; n < std::lround(b.sampleRate * b.seconds); ++n) {
    const double t = double(n) / b.sampleRate;
    while (k + 1 < beat.size() && t >= beatStart + beat[k]) beatStart += beat[k++];
    // In the last beat, rounding in the summed starts could push the phase just past 1, where the
    // curve would rise again.
    const double pulse = beatVolume(std::min(1.0, (t - beatStart) / beat[k]));
    // Venous blood swinging with the chest: a smooth dip of both colours, red the more.
    const bool breathing = b.breathingInLight && !(b.apneaAt >= 0 && t >= apneaFrom && t < apneaTo);
    const double breath = breathing ? 0.5 - 0.5 * std::cos(kTwoPi * breathHz * t) : 0.0;
    const double red = 3.0 * (1 - 0.0045 * b.pulseDepth * pulse) * (1 - 0.0035 * b.breathDepth * breath);
    const double ir = 8.0 * (1 - 0.008 * b.pulseDepth * pulse) * (1 - 0.004 * b.breathDepth * breath);
    out << red << "," << ir << "\n";
  }
  // A failed open also ends up here, since the stream keeps its failed state through the writes.
  if (!out) throw std::runtime_error(file.string() + ": the trace could not be written");
}

HarnessOptions replayBoards(const std::string& scenarioFile, const std::string& traceFile, double sampleRate) {
  char rate[32];
  std::snprintf(rate, sizeof rate, "%g", sampleRate);
  const std::string json = R"({"boards": [{"number": 0, "kind": "oximeter"}, {"number": 1, "kind": "analogOut"},
      {"number": 2, "kind": "multiplexer"}], "subjects": [{"subject": 1, "kind": "adult-mouse",
      "sensor": "small-collar", "state": "anesthetized",
      "replay": {"file": ")" + traceFile + R"(", "sampleRate": )" + rate + R"(, "compression": 1}}]})";
  HarnessOptions o;
  // Captured by value, because the callback runs after this function's arguments are gone.
  o.simulated = [json, scenarioFile] { return daq::sim::scenarioFromText(json, scenarioFile); };
  return o;
}

ScenarioRow replayRoad(double seconds) { return {"replay", "adult-mouse", "small-collar", false, 2, 11, {}, "", seconds}; }

}  // namespace vantrel::test
