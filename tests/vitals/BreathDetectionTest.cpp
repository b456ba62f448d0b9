// The breath detector: thresholds, the walk through peak and valley runs, the interval tests
// that accept a breath cycle, the rail hold, and the gate of the distention measurement.
#include <gtest/gtest.h>

#include <cmath>

#include "support/Harness.h"
#include "vitals/BreathPathFixture.h"

namespace vantrel::test {
namespace {

class BreathDetection : public BreathPathFixture {
 protected:
  void SetUp() override {
    BreathPathFixture::SetUp();
    f1.averagePulse = 400;
    f1.firstcalcSpO2 = true;
    g.AwakeMode = false;
  }
};

TEST_F(BreathDetection, ASineOfPeriod180GivesTheRate100) {
  const auto s = sine(1.0, 180);
  detect(s);
  double mean = 0;
  for (size_t k = 0; k < 1024; ++k) mean += s[k] / 1024;
  EXPECT_NEAR(f1.BreathWork.PeakThreshold[0], 0.4 * (1 + mean), 1e-6);
  EXPECT_NEAR(f1.BreathWork.ValleyThreshold[0], 0.4 * (-1 + mean), 1e-6);
  EXPECT_EQ(f1.BreathIntervalMismatch, 0.0f);
  EXPECT_EQ(f1.CurrentBreathRate, 100.0f);  // UpdateBreathRate(180)
  EXPECT_EQ(f1.PreviousBreathRate, 100.0f);
}

TEST_F(BreathDetection, ASineOfPeriod30FailsTheLowerIntervalBound) {
  detect(sine(1.0, 30));
  EXPECT_EQ(f1.BreathIntervalMismatch, 10.0f);
  EXPECT_EQ(f1.CurrentBreathRate, 0.0f);
  EXPECT_EQ(f1.PreviousBreathRate, 0.0f);
}

TEST_F(BreathDetection, WithoutAValidSpO2CyclesAreEvaluatedButNoRateIsPassedOn) {
  f1.firstcalcSpO2 = false;
  detect(sine(1.0, 180));
  EXPECT_EQ(f1.BreathIntervalMismatch, 0.0f);
  EXPECT_EQ(f1.CurrentBreathRate, 0.0f);
}

TEST_F(BreathDetection, TheValleyIntervalMayDifferFromThePeakIntervalByLessThanHalf) {
  const struct {
    int32_t peakInterval, valleyIndex;
    bool accepted;
  } cases[] = {{300, 460, false}, {300, 440, true}, {300, 300, true}, {300, 901, false}};
  for (const auto& c : cases) {
    // Leaving a valley run at position 0 of a flat window (every position between the thresholds).
    f1.BreathDetectorState = "Valley";
    f1.BreathPeakInterval = c.peakInterval;
    f1.BreathValleyIndex = c.valleyIndex;
    f1.LastBreathValleyIndex = 0;
    f1.PreviousBreathRate = 0;
    detect(Series{});
    const float mismatch = c.valleyIndex > 900 ? 10.0f : float(300 - c.valleyIndex) / 300.0f;
    EXPECT_NEAR(f1.BreathIntervalMismatch, mismatch, 1e-6) << c.valleyIndex;
    EXPECT_EQ(f1.PreviousBreathRate, c.accepted ? float(18000.0 / c.valleyIndex) : 0.0f) << c.valleyIndex;
    EXPECT_EQ(f1.BreathDetectorState, "between thresholds");
    EXPECT_EQ(f1.BreathValleyInterval, 0);  // cleared by the evaluation
    EXPECT_EQ(f1.LastBreathValleyIndex, c.valleyIndex);
  }
}

TEST_F(BreathDetection, ARailEventHoldsTheDistentionForFiveFurtherWindows) {
  f1.BreathWork.SideRailFree[517] = 254;
  detect(Series{});
  EXPECT_EQ(f1.BreathDistentionHold, 4099);
  f1.BreathWork.SideRailFree[517] = 255;
  for (int32_t left : {3075, 2051, 1027, 3, 0}) {
    detect(Series{});
    EXPECT_EQ(f1.BreathDistentionHold, left);
  }
}

TEST_F(BreathDetection, APositionAtTheRailClearsTheRunButNotTheState) {
  f1.BreathWork.SideRailFree[20] = 0;
  Series s{};
  for (size_t k = 10; k <= 20; ++k) s[k] = 1.0;  // a peak run reaching the rail position
  s[5] = -1.0;
  detect(s);
  // The run after the rail position starts again from an empty level at the next sample.
  EXPECT_EQ(f1.BreathDetectorState, "between thresholds");
  EXPECT_EQ(f1.BreathPeakInterval, 0);
  EXPECT_EQ(f1.LastBreathPeakIndex, 0);
}

TEST_F(BreathDetection, AwakeThresholdsComeFromThreeSegments) {
  g.AwakeMode = true;
  Series s{};
  // Different swings in 0-341, 342-682 and 683-1023; the mean of the whole window is 0.
  s[100] = 1.0, s[101] = -1.0;
  s[400] = 2.0, s[401] = -2.0;
  s[800] = 3.0, s[801] = -3.0;
  detect(s);
  const auto& w = f1.BreathWork;
  EXPECT_FLOAT_EQ(w.PeakThreshold[341], 0.4f);
  EXPECT_FLOAT_EQ(w.PeakThreshold[342], 0.8f);
  EXPECT_FLOAT_EQ(w.ValleyThreshold[682], -0.8f);
  EXPECT_FLOAT_EQ(w.ValleyThreshold[683], -1.2f);
  EXPECT_FLOAT_EQ(w.PeakThreshold[1023], 1.2f);
}

// A settled window ready for the distention: a 100 per minute breath, its swing 0.01 V in the
// distention series about 2 V.
class DistentionGate : public BreathDetection {
 protected:
  void SetUp() override {
    BreathDetection::SetUp();
    f1.BreathRate = 100;
    f1.waitforcalc = 2000;
    f1.bad_pulse = 0;
    f1.AveragedSpO2 = 95;
    f1.firstcalcSpO2 = false;  // the rate stays as set: no rate update during the call
  }
  void run() { detect(sine(1.0, 180), sine(0.01, 180)); }
  static double expected() {
    const double q = 1.99 / 2.01;
    return -10000 * std::log(q) / ((0.05 * 0.24 + 0.3 * 0.95) * 2.326);
  }
};

TEST_F(DistentionGate, Codes0And4LetTheDistentionThrough) {
  for (int32_t code : {0, 1, 3, 4, 5, 6, 7}) {
    f1.PreviousBreathDistention = 0;
    f1.bad_pulse = code;
    run();
    const bool through = code == 0 || code == 4;
    EXPECT_NEAR(f1.PreviousBreathDistention, through ? expected() : 0.0, 0.05) << "code " << code;
  }
}

TEST_F(DistentionGate, EachConditionOfTheGateIsNeeded) {
  const struct {
    const char* name;
    float breathRate;
    int32_t waitforcalc;
    int32_t hold;
    bool railInWindow;
    bool through;
  } cases[] = {{"open", 100, 2000, 0, false, true},
               {"breath rate 25", 25, 2000, 0, false, false},
               {"not settled", 100, 900, 0, false, false},
               {"hold pending", 100, 2000, 2000, false, false},
               {"rail in the window", 100, 2000, 0, true, false}};
  for (const auto& c : cases) {
    f1.PreviousBreathDistention = 0;
    f1.BreathRate = c.breathRate;
    f1.waitforcalc = c.waitforcalc;
    f1.BreathDistentionHold = c.hold;
    f1.BreathWork.SideRailFree[1000] = c.railInWindow ? 100.0f : 255.0f;
    run();
    EXPECT_EQ(f1.PreviousBreathDistention > 0, c.through) << c.name;
  }
}

TEST_F(DistentionGate, WaitforcalcCountsPositionsWhileTheRateIsAbove25AndStopsAt2001) {
  f1.waitforcalc = 0;
  f1.BreathRate = 25;
  detect(Series{});
  EXPECT_EQ(f1.waitforcalc, 0);
  f1.BreathRate = 25.5f;
  detect(Series{});
  EXPECT_EQ(f1.waitforcalc, 1024);
  detect(Series{});
  EXPECT_EQ(f1.waitforcalc, 2001);
}

TEST_F(DistentionGate, NothingHappensBeforeTheFirstBreathWindow) {
  f1.BreathWindowReady = false;
  Series extra{};
  const auto breath = sine(1.0, 180);
  f1.PeakAndValleyDetection(breath, sine(0.01, 180), extra);
  EXPECT_EQ(f1.CurrentBreathRate, 0.0f);
  EXPECT_EQ(f1.waitforcalc, 2000);
}

}  // namespace
}  // namespace vantrel::test
