// Scripted events on a monitored subject: the readouts and error codes follow what the scenario
// does to the subject, and recover when it ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "support/Scenarios.h"

namespace vantrel {
namespace {

using test::Readings;
using test::ScenarioRow;

constexpr double kHeartRateShare = 0.015;  // 18000 over whole samples of period, and a margin
constexpr double kSpO2Points = 1.0;

// An anesthetized adult mouse on a small collar (or awake, with no spontaneous motion), steady so
// that its configured numbers are its truth, with the events given.
ScenarioRow mouse(const std::string& name, const std::string& events, bool awake = false, double seconds = 90) {
  ScenarioRow row{name, "adult-mouse", "small-collar", awake, 2, 11, {95, 560, 100, 120, 0, 37}, "", seconds};
  row.extra = R"("variability": 0.002, "motionBouts": 0, "events": [)" + events + "]";
  return row;
}

// Runs the row and hands every block's readings, returning the last.
Readings run(const ScenarioRow& row, const std::function<void(const Readings&)>& each) {
  test::Harness h(test::scenarioBoards(row));
  Readings last;
  test::runRow(h, row, [&](const Readings& r) {
    each(r);
    last = r;
  });
  return last;
}

// Codes under which no result stands valid for the sensor's light: lost pulse, lost signal, and
// Cruise Control searching for the light again.
bool lostSignal(int32_t code) { return code == 2 || code == 6 || code == 9; }

TEST(EventsEndToEnd, DesaturationIsFollowedWithinTenSeconds) {
  const ScenarioRow row =
      mouse("desaturation", R"({"type": "desaturation", "at": 40, "duration": 30, "ramp": 2, "spo2": 80})", false, 75);
  double followed = -1;  // when the readout first stood within a point of 80
  bool heldBefore = true;
  run(row, [&](const Readings& r) {
    if (r.seconds > 30 && r.seconds < 40) heldBefore &= std::fabs(r.spo2 - 95) <= kSpO2Points;
    if (followed < 0 && r.seconds >= 40 && std::fabs(r.spo2 - 80) <= kSpO2Points) followed = r.seconds;
  });
  std::printf("[event] desaturation 95 -> 80 at 40 s: within a point at %.1f s\n", followed);
  EXPECT_TRUE(heldBefore);
  ASSERT_GE(followed, 40);
  EXPECT_LE(followed, 40 + 10);
}

TEST(EventsEndToEnd, MotionGivesTheMotionCodeAndTheReadoutsRecover) {
  const ScenarioRow row =
      mouse("motion", R"({"type": "motion", "at": 40, "duration": 5, "strength": 0.3})", true, 90);
  double firstMotion = -1;
  bool motionBefore = false;
  const Readings last = run(row, [&](const Readings& r) {
    if (r.errorCode == 7 && r.seconds >= 30 && r.seconds < 40) motionBefore = true;
    if (r.errorCode == 7 && r.seconds >= 40 && firstMotion < 0) firstMotion = r.seconds;
  });
  std::printf("[event] motion at 40 s: code 7 at %.1f s; at 90 s SpO2 %.2f HR %.1f code %d\n", firstMotion,
              last.spo2, last.heartRate, last.errorCode);
  EXPECT_FALSE(motionBefore);
  ASSERT_GE(firstMotion, 40);
  EXPECT_LE(firstMotion, 45 + 1);
  EXPECT_NEAR(last.spo2, 95, kSpO2Points);
  EXPECT_NEAR(last.heartRate, 560, kHeartRateShare * 560);
  EXPECT_NE(last.errorCode, 7);
}

// During an apnea the detector still finds cycles in what is left in the breath band (the
// heart's beat-to-beat changes and the noise, a few per cent of the breathing's swing, narrowed
// by the kernels to the band round its strongest bin), and the clarity test of the breathing
// peak cannot tell that residue from a breath: of bins 6 to 95 (below the heart peak) 79 to 88
// lie under two thirds of the strongest, where 68 are needed, as with the breathing (89). The
// lost breath rate comes from the steadiness rule once the rate stops moving, and lasts only
// until the residue gives two cycles within a tenth of each other. What the windows allow, from
// the start of the apnea:
// - the detector's series end 1021 samples (3.4 s) behind the newest sample and span 1024
//   (3.4 s), handed on every 257 (0.86 s): the last breath is out of them after 7.7 s;
// - the rate still moves while the ten-slot history takes in the last accepted rate again at
//   every call that hands an interval on: ten calls, 8.6 s if every call finds a cycle;
// - then it must stand for 6 x 560 / 100 = 34 result steps of 1.2 beats (4.4 s).
// 7.7 + 8.6 + 4.4 = 20.7 s. Afterwards the breathing is read again as from a start.
TEST(EventsEndToEnd, ApneaGivesLostBreathRate) {
  const ScenarioRow row = mouse("apnea", R"({"type": "apnea", "at": 40, "duration": 30})", false, 100);
  double firstCode3 = -1;
  bool code3Before = false;
  const Readings last = run(row, [&](const Readings& r) {
    if (r.errorCode == 3 && r.seconds >= 30 && r.seconds < 40) code3Before = true;
    if (r.errorCode == 3 && r.seconds >= 40 && firstCode3 < 0) firstCode3 = r.seconds;
  });
  std::printf("[event] apnea 40-70 s: code 3 at %.1f s; at 100 s BR %.1f code %d\n", firstCode3, last.breathRate,
              last.errorCode);
  EXPECT_FALSE(code3Before);
  ASSERT_GE(firstCode3, 40);
  EXPECT_LE(firstCode3, 40 + 20.7);
  EXPECT_TRUE(last.breathRateValid);
  EXPECT_EQ(last.errorCode, 0);
  EXPECT_NEAR(last.breathRate, 100, 0.03 * 100);
}

TEST(EventsEndToEnd, ASlippedSensorGivesNoValidResultUntilTheLightReturns) {
  const ScenarioRow row = mouse("slip", R"({"type": "slip", "at": 40, "duration": 20})", false, 100);
  double firstLost = -1, back = -1;
  int validWhileOff = 0;
  bool lostBefore = false;
  run(row, [&](const Readings& r) {
    if (r.seconds >= 30 && r.seconds < 40) lostBefore |= lostSignal(r.errorCode);
    if (firstLost < 0 && r.seconds >= 40 && lostSignal(r.errorCode)) firstLost = r.seconds;
    // From the first lost code until the sensor is back, no result step may pass as valid.
    if (firstLost >= 0 && r.seconds < 60 && !lostSignal(r.errorCode)) ++validWhileOff;
    if (back < 0 && r.seconds >= 60 && r.errorCode == 0) back = r.seconds;
  });
  std::printf("[event] slip 40-60 s: lost code at %.1f s, code 0 again at %.1f s, valid while off %d\n", firstLost,
              back, validWhileOff);
  EXPECT_FALSE(lostBefore);
  ASSERT_GE(firstLost, 40);
  EXPECT_LE(firstLost, 45);
  EXPECT_EQ(validWhileOff, 0);
  ASSERT_GE(back, 60);
  EXPECT_LE(back, 60 + 30);  // as from a start: valid readings within 30 s
}

TEST(EventsEndToEnd, ARateChangeIsFollowed) {
  const ScenarioRow row = mouse(
      "rate change", R"({"type": "rateChange", "at": 40, "duration": 100, "ramp": 5, "heartRate": 420, "breathRate": 70})",
      false, 80);
  double followed = -1;
  const Readings last = run(row, [&](const Readings& r) {
    if (followed < 0 && r.seconds >= 40 && std::fabs(r.heartRate - 420) <= kHeartRateShare * 420) followed = r.seconds;
  });
  std::printf("[event] rate change 560 -> 420 (ramp 5 s) at 40 s: within 1.5 %% at %.1f s; at 80 s HR %.1f BR %.1f\n",
              followed, last.heartRate, last.breathRate);
  ASSERT_GE(followed, 40);
  EXPECT_LE(followed, 45 + 10);
  EXPECT_NEAR(last.heartRate, 420, kHeartRateShare * 420);
  EXPECT_NEAR(last.breathRate, 70, 0.03 * 70);
}

}  // namespace
}  // namespace vantrel
