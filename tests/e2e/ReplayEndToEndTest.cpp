// The replay subject through the whole program: a recorded red and infrared light trace written
// here. With a pulse in it the heart rate is read; with none the lost-signal code stands and
// nothing is read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "state/Globals.h"
#include "support/BeatByBeatTrace.h"
#include "support/Scenarios.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr double kTraceRate = 125;  // samples per second of the recording
constexpr double kTraceSeconds = 10;

struct Trace {
  const char* name;
  double beatsPerSecond;  // 0: no pulse
};

const Trace kTraces[] = {{"pulse", 6}, {"flat", 0}};

// Light through a small collar on a mouse (volts per volt of drive at step 1), dipping by under
// 1 % at each beat with a quick rise of the blood volume (15 % of the beat) and a slow fall; a
// whole number of beats, so the repeat is seamless.
void writeTrace(const fs::path& file, double beatsPerSecond) {
  std::ofstream out(file);
  out << "red,ir\n";
  for (int n = 0; n < int(kTraceRate * kTraceSeconds); ++n) {
    const double phase = std::fmod(n * beatsPerSecond / kTraceRate, 1.0);
    const double wave = beatsPerSecond > 0 ? test::beatVolume(phase) : 0.0;
    out << 3.0 * (1.0 - 0.0045 * wave) << "," << 8.0 * (1.0 - 0.008 * wave) << "\n";
  }
}

// Codes that leave no result valid: lost pulse, lost signal, Cruise Control searching for light.
bool lostSignal(int32_t code) { return code == 2 || code == 6 || code == 9; }

class ReplayEndToEnd : public ::testing::TestWithParam<Trace> {
 protected:
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_ = fs::temp_directory_path() / ("vantrel-e2e-replay-" + std::to_string(getpid()));
};

TEST_P(ReplayEndToEnd, APulseIsReadAndNoPulseIsALostSignal) {
  const Trace& trace = GetParam();
  fs::create_directories(dir_);
  writeTrace(dir_ / "trace.csv", trace.beatsPerSecond);
  test::Harness h(test::replayBoards((dir_ / "replay.json").string(), "trace.csv", kTraceRate));

  const test::ScenarioRow road = test::replayRoad(60);
  bool everSpO2 = false;
  int steps = 0, lost = 0;
  test::Readings last;
  test::runRow(h, road, [&](const test::Readings& r) {
    everSpO2 |= r.spo2Valid;
    if (r.seconds >= 30) {
      ++steps;
      lost += lostSignal(r.errorCode);
    }
    last = r;
  });
  std::printf("[replay] %s: HR %.1f valid %d, SpO2 valid %d, code %d, lost-signal codes in %d of %d blocks after 30 s\n",
              trace.name, last.heartRate, last.heartRateValid, last.spo2Valid, last.errorCode, lost, steps);
  if (trace.beatsPerSecond > 0) {
    const double rate = 60 * trace.beatsPerSecond;  // 360: a period of 50 samples, read exactly
    EXPECT_TRUE(last.heartRateValid);
    EXPECT_NEAR(last.heartRate, rate, 0.015 * rate);
    EXPECT_EQ(lost, 0);
    const TrendHistory& th = h.sys.Globals.TrendHistory;
    int validHeartRate = 0;
    for (size_t i = 900; i <= 999; ++i) validHeartRate += th.HistHRBad[i] == 0;
    EXPECT_GE(validHeartRate, 90) << "of the last 100 result steps";
  } else {
    // The beat detector does find "beats" in the converter's noise (a heart rate of 300 to 560 is
    // held inside), but the code never lets one pass as a reading.
    EXPECT_FALSE(everSpO2);
    EXPECT_EQ(lost, steps);
    const TrendHistory& th = h.sys.Globals.TrendHistory;
    for (size_t i = 980; i <= 999; ++i) {
      EXPECT_EQ(th.HistHRBad[i], 1) << i;
      EXPECT_EQ(th.HistSpO2Bad[i], 1) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Traces, ReplayEndToEnd, ::testing::ValuesIn(kTraces),
                         [](const ::testing::TestParamInfo<Trace>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel
