// The beat path on the simulated boards: an anesthetized adult mouse and an adult rat at two
// saturations, Cruise Control off with the light set by hand in band, through the conditioning
// and the hub. Every per-beat SpO2 (uncalibrated) lies within 1 point of the saturation the
// sensor family shows for the configured SpO2, the infrared beat rate within 1 % of the
// configured heart rate; while the sensor has slipped every block flags its AC swing as too
// small to carry a pulse, and the flags clear once the light returns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../platform/daq/sim/SimDrivers.h"
#include "monitor/Form4.h"
#include "platform/daq/sim/Optics.h"
#include "platform/daq/sim/Scenario.h"
#include "shell/Form1.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

struct SubjectCase {
  const char* name;
  const char* kind;
  const char* sensor;
  daq::sim::SensorFamily family;
  double heartRate, spo2;
  double lightRed, lightIr;
  double redDrive, irDrive;
};

constexpr double kSlipAt = 14.0, kSlipFor = 6.0;

// The oximeter board alone, wired to one subject whose sensor slips for a while.
std::string scenario(const SubjectCase& c) {
  return std::string(R"({"boards": [{"number": 0, "kind": "oximeter"}], "subjects": [{"subject": 1, "kind": ")") +
         c.kind + R"(", "state": "anesthetized", "sensor": ")" + c.sensor + R"(", "heartRate": )" +
         std::to_string(c.heartRate) + R"(, "spo2": )" + std::to_string(c.spo2) + R"(, "lightRed": )" +
         std::to_string(c.lightRed) + R"(, "lightIr": )" + std::to_string(c.lightIr) +
         R"(, "variability": 0, "sinusArrhythmia": 0, "beatJitter": 0, "events": [{"type": "slip", "at": )" + std::to_string(kSlipAt) + R"(, "duration": )" +
         std::to_string(kSlipFor) + "}]}]}";
}

struct Result {
  double at;
  float spo2;
};

class BeatPathOnSimulatedSubjects : public ::testing::TestWithParam<SubjectCase> {};

TEST_P(BeatPathOnSimulatedSubjects, PerBeatSpO2AndRateFollowTheSubject) {
  const SubjectCase c = GetParam();
  test::HarnessOptions o;
  const std::string json = scenario(c);
  o.simulated = [json] { return daq::sim::scenarioFromText(json, "subject.json"); };
  test::Harness h(o);
  ASSERT_FALSE(h.ended());
  Form1& f = h.sys.Form1;
  Globals& g = h.sys.Globals;
  g.AwakeMode = false;

  // The light by hand: Cruise Control off, step 1, gain codes 3 sent to the front end.
  h.act([&] {
    h.sys.Form4.Check9.setValue(vb::CheckBox::Unchecked);
    f.CToggleSwitch8.setValue(true);
    // Gain code 3 on both channels: bits 0 and 1 of red (switches 1, 2) and infrared (3, 4).
    for (instruments::CToggleSwitch* sw : {&f.CToggleSwitch1, &f.CToggleSwitch2, &f.CToggleSwitch3, &f.CToggleSwitch4})
      sw->setValue(true);
    f.CSlider2.setValue(float(c.redDrive));
    f.CSlider1.setValue(float(c.irDrive));
    simtest::sendWord(*h.simulation.oximeter, simtest::wordEntries(3, 3, 1, false), h.loop.now());
    f.SentRedGainBit0 = f.SentRedGainBit1 = f.SentIRGainBit0 = f.SentIRGainBit1 = 1;
    f.LastRedGainBit0 = f.LastRedGainBit1 = f.LastIRGainBit0 = f.LastIRGainBit1 = 1;
  });

  std::vector<Result> results;
  auto seconds = [&] { return std::chrono::duration<double>(h.loop.now()).count(); };
  f.Text26.onChange = [&] { results.push_back({seconds(), f.NewSpO2}); };  // written with each SpO2
  // Per block: whether either AC swing was too small to carry a pulse (the lost-signal flags
  // the per-beat result step classifies).
  struct BlockFlags {
    double at;
    bool small;
  };
  std::vector<BlockFlags> blocks;
  f.User1.onRunBlock = [&] {
    f.User1_RunBlock();
    blocks.push_back({seconds(), f.RedSmall || f.IRSmall});
  };
  h.act([&] { f.AnalogInScan1.start(); });
  h.advance(kSlipAt);
  const float rateBeforeSlip = f.IRPulse;
  h.advance(kSlipFor + 8.0);
  h.act([&] { f.AnalogInScan1.stop(); });

  const double shown = daq::sim::apparentSaturation(c.family, c.spo2);
  int before = 0, after = 0;
  for (const Result& r : results) {
    // The conditioned rows lag by 254 samples and the AC coupling recovers from the DC step.
    if (r.at > 6.0 && r.at < kSlipAt) ++before;
    if (r.at > kSlipAt + kSlipFor + 4.0) ++after;
    if ((r.at > 6.0 && r.at < kSlipAt) || r.at > kSlipAt + kSlipFor + 4.0) {
      EXPECT_NEAR(r.spo2, shown, 1.0) << "at " << r.at << " s";
    }
  }
  EXPECT_GE(before, 10);
  EXPECT_GE(after, 5);
  for (const BlockFlags& b : blocks) {
    // The step of the light takes the conditioning's 1024-sample window (3.4 s) to pass.
    const bool slipped = b.at > kSlipAt + 3.5 && b.at < kSlipAt + kSlipFor;
    const bool steady = (b.at > 3.0 && b.at < kSlipAt) || b.at > kSlipAt + kSlipFor + 2.0;
    if (slipped || steady) {
      EXPECT_EQ(b.small, slipped) << "block at " << b.at << " s";
    }
  }
  EXPECT_NEAR(rateBeforeSlip, c.heartRate, c.heartRate * 0.01);
  EXPECT_NEAR(f.IRPulse, c.heartRate, c.heartRate * 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Vitals, BeatPathOnSimulatedSubjects,
    ::testing::Values(
        SubjectCase{"Mouse95", "adult-mouse", "small-collar", daq::sim::SensorFamily::SmallCollar, 540, 95, 3.0, 8.0,
                    0.6, 0.25},
        SubjectCase{"Mouse85", "adult-mouse", "small-collar", daq::sim::SensorFamily::SmallCollar, 540, 85, 3.0, 8.0,
                    0.6, 0.25},
        SubjectCase{"Rat95", "medium-rat", "rat-collar", daq::sim::SensorFamily::RatCollar, 320, 95, 1.0, 1.1, 1.5,
                    1.5},
        SubjectCase{"Rat85", "medium-rat", "rat-collar", daq::sim::SensorFamily::RatCollar, 320, 85, 1.0, 1.1, 1.5,
                    1.5}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel
