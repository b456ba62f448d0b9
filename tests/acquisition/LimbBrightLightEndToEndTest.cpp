// Limb sensors in bright light, through the operator's road on the simulated boards: the full
// drives rail the DC, the halved drive lands below the band and climbs back in 0.025 V steps, so
// the first in-band level is within one step of the band's lower edge. The rail check made
// there must settle once and let the readings come, not toggle the drive across that edge.
#include <gtest/gtest.h>

#include <cstdio>

#include "shell/Form1.h"
#include "support/Scenarios.h"

namespace vantrel {
namespace {

using test::Readings;
using test::ScenarioRow;

// The full drives rail the DC until the start-up wait ends (about 3.6 s); the halved drive climbs
// back into the band by 0.025 V every 434 samples (1.45 s), five steps here; each channel's rail
// check then takes one step out and, two blocks later, its reading and the step back: about 17 s
// in all. Stuck in the limit cycle the drives still toggled at 44 to 59 s.
constexpr double kDrivesStillBy = 20;
// After that the gain codes climb one at a time (1302 samples each, with a 1340-sample settle that
// holds the beat detection), which takes some 20 s more here.
constexpr double kFirstValidBy = 45;

ScenarioRow bright(const char* name, const char* kind, const char* sensor, int subjectClass, int sensorButton,
                   test::Truth truth, float perfusion, const char* light, uint64_t seed) {
  ScenarioRow r;
  r.name = name;
  r.kind = kind;
  r.sensor = sensor;
  r.subjectClass = subjectClass;
  r.sensorButton = sensorButton;
  truth.pulseDistention *= perfusion;  // what the sensor sees
  r.truth = truth;
  r.perfusion = perfusion;
  r.extra = light;
  r.seconds = 60;
  r.seed = seed;
  return r;
}

class LimbBrightLight : public ::testing::TestWithParam<ScenarioRow> {};

TEST_P(LimbBrightLight, DrivesSettleOnceAndTheReadingsCome) {
  const ScenarioRow& row = GetParam();
  test::Harness h(test::scenarioBoards(row));
  const Form1& f = h.sys.Form1;
  double firstCodeZero = -1, firstSpO2 = -1, firstHeartRate = -1;
  bool sawFault = false;
  double lastDriveChange = 0, bothOK = -1;
  float lastDrives[] = {0, 0};
  float lastSpO2 = 0;
  test::runRow(h, row, [&](const Readings& r) {
    // Code 0 stands before the first block is judged: the first clean pulse is a 0 after a fault.
    if (r.errorCode != 0) sawFault = true;
    if (sawFault && r.errorCode == 0 && firstCodeZero < 0) firstCodeZero = r.seconds;
    if (r.spo2Valid && firstSpO2 < 0) firstSpO2 = r.seconds;
    if (r.heartRateValid && firstHeartRate < 0) firstHeartRate = r.seconds;
    if (r.spo2Valid) lastSpO2 = r.spo2;
    const float drives[] = {f.CSlider2.value(), f.CSlider1.value()};
    if (drives[0] != lastDrives[0] || drives[1] != lastDrives[1]) lastDriveChange = r.seconds;
    lastDrives[0] = drives[0];
    lastDrives[1] = drives[1];
    if (f.redDCOK && f.irDCOK && bothOK < 0) bothOK = r.seconds;
  });
  std::printf("[limb] %-26s drives still from %.1f s, DC OK at %.1f s, code 0 at %.1f s, SpO2 at %.1f s (%.1f for "
              "%.1f), HR at %.1f s\n",
              row.name.c_str(), lastDriveChange, bothOK, firstCodeZero, firstSpO2, double(lastSpO2),
              double(row.truth.spo2), firstHeartRate);
  EXPECT_LE(lastDriveChange, kDrivesStillBy) << "the drives still moved";
  EXPECT_GE(bothOK, 0) << "the rail check never saw a DC fall";
  EXPECT_LE(bothOK, kDrivesStillBy);
  EXPECT_GE(firstCodeZero, 0) << "never a clean pulse";
  EXPECT_LE(firstCodeZero, kFirstValidBy);
  EXPECT_GE(firstSpO2, 0);
  EXPECT_LE(firstSpO2, kFirstValidBy);
  EXPECT_GE(firstHeartRate, 0);
  EXPECT_LE(firstHeartRate, kFirstValidBy);
  EXPECT_NEAR(lastSpO2, row.truth.spo2, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Subjects, LimbBrightLight,
    ::testing::Values(
        // Light 1.35 x typical: the red drive toggled 0.575 <-> 0.600 for 46 s.
        bright("large rat foot", "large-rat", "foot", 5, 24, {97.4f, 262, 46, 21.2f, 10, 36.6f}, 1.22f,
               R"("lightRed": 5.095, "lightIr": 4.784, "variability": 0.0042)", 56818781926027u),
        bright("medium rat thigh", "medium-rat", "thigh", 4, 20, {98.3f, 365, 82, 20.6f, 11.8f, 37.4f}, 1.37f,
               R"("lightRed": 4.159, "lightIr": 4.709, "variability": 0.0041)", 216157435109726u),
        bright("adult mouse mri thigh", "adult-mouse", "mri-thigh", 2, 3, {94.5f, 370, 155, 18.9f, 10.1f, 38.1f},
               1.05f, R"("lightRed": 4.712, "lightIr": 4.925, "variability": 0.0029)", 60042947635823u)),
    [](const ::testing::TestParamInfo<ScenarioRow>& p) {
      std::string n = p.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

}  // namespace
}  // namespace vantrel
