// The FFT heart rate on the simulated boards: a mouse and a rat, anesthetized, with the light
// set in band, read through the conditioning and the hub's hand-over of the infrared window.
// The readouts are compared with the heart rate each scenario configures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "monitor/Form4.h"
#include "platform/daq/sim/Scenario.h"
#include "platform/daq/sim/SimDrivers.h"
#include "shell/Form1.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

constexpr double kBinPerMinute = 300.0 / 1024.0 * 60.0;  // 17.58

struct SubjectCase {
  const char* name;
  const char* kind;
  const char* sensor;
  double heartRate;  // off the FFT grid on purpose
  double lightRed, lightIr;
  double redDrive, irDrive;
};

// Oximeter board only: the unit is wired straight to the one subject.
std::string scenario(const SubjectCase& c) {
  return std::string(R"({"boards": [{"number": 0, "kind": "oximeter"}], "subjects": [{"subject": 1, "kind": ")") +
         c.kind + R"(", "state": "anesthetized", "sensor": ")" + c.sensor +
         R"(", "heartRate": )" + std::to_string(c.heartRate) + R"(, "lightRed": )" + std::to_string(c.lightRed) +
         R"(, "lightIr": )" + std::to_string(c.lightIr) + "}]}";
}

class HeartRateOnSimulatedSubjects : public ::testing::TestWithParam<SubjectCase> {};

TEST_P(HeartRateOnSimulatedSubjects, FftHeartRateWithinOneBinInTenSecondsAndTheGoldenRateHeld) {
  const SubjectCase c = GetParam();
  test::HarnessOptions o;
  const std::string json = scenario(c);
  o.simulated = [json] { return daq::sim::scenarioFromText(json, "subject.json"); };
  test::Harness h(o);
  ASSERT_FALSE(h.ended());
  Form1& f1 = h.sys.Form1;
  Globals& g = h.sys.Globals;
  ASSERT_NE(h.simulation.oximeter, nullptr);
  g.AwakeMode = false;

  // The light in band, as the light control would leave it: step 1, gain codes 3.
  h.act([&] {
    f1.CToggleSwitch8.setValue(true);
    f1.CSlider2.setValue(float(c.redDrive));
    f1.CSlider1.setValue(float(c.irDrive));
    simtest::sendWord(*h.simulation.oximeter, simtest::wordEntries(3, 3, 1, false), h.loop.now());
  });

  // What the hub hands the heart rate every 256 samples: the newest 1024 raw infrared AC
  // samples, and a per-beat SpO2 seen since the last window.
  std::vector<float> collected;
  double irDcSum = 0;
  int64_t samples = 0;
  f1.User1.onRunBlock = [&] {
    const auto& in = std::get<core::Matrix<double>>(f1.User1.input());
    ASSERT_EQ(in.rows, 14);
    for (int32_t j = 0; j < in.cols; ++j) {
      collected.push_back(float(in(0, j)));
      irDcSum += in(2, j);
      ++samples;
      if (collected.size() == 256) {
        std::copy(f1.FFTWindow.begin() + 256, f1.FFTWindow.begin() + 1024, f1.FFTWindow.begin());
        std::copy(collected.begin(), collected.end(), f1.FFTWindow.begin() + 768);
        collected.clear();
        g.BeatSpO2Valid = true;
        f1.User1.setOutput(std::vector<float>(f1.FFTWindow.begin(), f1.FFTWindow.end()));
      }
    }
  };
  h.act([&] { f1.AnalogInScan1.start(); });

  double foundAt = -1;
  for (int step = 1; step <= 20 && foundAt < 0; ++step) {
    h.advance(0.5);
    if (std::fabs(f1.FFTHR - c.heartRate) <= kBinPerMinute) foundAt = 0.5 * step;
  }
  const double irDc = samples > 0 ? irDcSum / double(samples) : 0;
  ASSERT_GT(foundAt, 0) << "FFTHR " << f1.FFTHR << " valid " << g.FFTHRValid << ", infrared DC " << irDc;
  EXPECT_GT(irDc, 0.5);
  EXPECT_LT(irDc, 4.5);

  // Five more seconds: the rate stays, is valid, and the golden rate is held on it without
  // being counted down in an anesthetized measurement.
  h.advance(5.0);
  EXPECT_NEAR(f1.FFTHR, c.heartRate, kBinPerMinute);
  EXPECT_TRUE(g.FFTHRValid);
  ASSERT_TRUE(g.GoldenHRHeld);
  EXPECT_NEAR(g.HeldGoldenHR, c.heartRate, kBinPerMinute);
  EXPECT_EQ(g.GoldenHRHoldCount, g.GoldenHRHoldReload);
  EXPECT_NEAR(g.GoldenHR, c.heartRate, kBinPerMinute);
  // 1.2 periods of the rate found.
  EXPECT_NEAR(21600.0 / f1.BeatWindowLength, c.heartRate, kBinPerMinute);
  h.act([&] { f1.AnalogInScan1.stop(); });
}

INSTANTIATE_TEST_SUITE_P(
    Vitals, HeartRateOnSimulatedSubjects,
    ::testing::Values(SubjectCase{"Mouse560", "adult-mouse", "small-collar", 560, 3.0, 8.0, 0.6, 0.25},
                      SubjectCase{"Rat320", "medium-rat", "rat-collar", 320, 1.0, 1.1, 1.5, 1.5}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel
