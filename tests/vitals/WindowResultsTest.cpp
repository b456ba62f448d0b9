// The first stage of the result step: window SpO2 and its band, averaging and calibration,
// pulse distention and its history, the lost-signal latch and the heart-rate merge.
#include <gtest/gtest.h>

#include <cmath>

#include "vitals/ResultStepFixture.h"

namespace vantrel {
namespace {

using test::windowForSpO2;

class WindowResults : public test::ResultStep {};

TEST_F(WindowResults, WindowSpO2IsHeldWithinFourPointsOfTheBeatSpO2) {
  struct Case {
    float beat;
    double window;
    float expected;
    float tolerance;
  } cases[] = {
      {95, 99.5, 99, 0},    // above the band
      {95, 88, 91, 0},      // below it
      {95, 96.5, 96.5, 0.01f},  // inside it
      {0, 90, 0, 0},        // no beat SpO2 yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    e.NewSpO2 = c.beat;
    windowResults(windowForSpO2(c.window));
    EXPECT_NEAR(e.FFTNewSpO2, c.expected, c.tolerance);
  }
}

TEST_F(WindowResults, TheGateLeavesEveryResultButTheHeartRate) {
  struct Wait {
    const char* name;
    void (*set)(Form1&);
  } waits[] = {
      {"transimpedance wait", [](Form1& f) { f.transWait = 1; }},
      {"red drive wait", [](Form1& f) { f.RedCNTLTimer = 1; }},
      {"infrared drive wait", [](Form1& f) { f.IRCNTLTimer = 1; }},
      {"near the rail", [](Form1& f) { f.RailHoldCount = 254; }},
      {"gain settle", [](Form1& f) { f.PostSettleWait = 1; }},
  };
  for (const Wait& w : waits) {
    SCOPED_TRACE(w.name);
    e.NewSpO2 = 95;
    e.FFTNewSpO2 = 11;
    e.AveragedSpO2 = 22;
    e.pulse_amp = 33;
    e.IRBeatLightRatio = 0.99f;
    e.RedPulse = 100;
    e.IRPulse = 110;
    w.set(e);
    windowResults(windowForSpO2(95));
    EXPECT_EQ(e.FFTNewSpO2, 11);
    EXPECT_EQ(e.AveragedSpO2, 22);
    EXPECT_EQ(e.pulse_amp, 33);
    EXPECT_EQ(e.averagePulse, 105);
    e.transWait = e.RedCNTLTimer = e.IRCNTLTimer = 0;
    e.RailHoldCount = 255;
    e.PostSettleWait = 0;
  }
  // A gain of 0 forms no intensities: the ratio stands and nothing is divided by it.
  e.WindowIRLogRatio = 0;
  e.IRGainHistory[0] = 0;
  windowResults(windowForSpO2(95));
  EXPECT_EQ(e.WindowIRLogRatio, 0);
  EXPECT_EQ(e.FFTNewSpO2, 11);
  e.IRGainHistory[0] = 1;
  // A window flat on the red channel gives no red ratio: the gate stays shut too.
  test::BeatWindow flat = windowForSpO2(95);
  flat.redACAtMax = flat.redACAtMin = 0;
  windowResults(flat);
  EXPECT_EQ(e.FFTNewSpO2, 11);
}

TEST_F(WindowResults, AGainOfZeroOrBelowFormsNoWindowRatio) {
  // As on the beat path. A negative gain would turn the window's swing upside down and give a
  // ratio of the wrong sign.
  const struct {
    const char* name;
    float gain;
    bool red;
  } cases[] = {{"red, zero", 0.0f, true},
               {"red, negative", -1.0f, true},
               {"infrared, zero", 0.0f, false},
               {"infrared, negative", -1.0f, false}};
  constexpr float kStanding = 0.25f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    e.RedGainHistory[0] = c.red ? c.gain : 1.0f;
    e.IRGainHistory[0] = c.red ? 1.0f : c.gain;
    e.WindowRedLogRatio = e.WindowIRLogRatio = kStanding;
    windowResults(windowForSpO2(95));
    EXPECT_EQ(c.red ? e.WindowRedLogRatio : e.WindowIRLogRatio, kStanding);
    EXPECT_LT(c.red ? e.WindowIRLogRatio : e.WindowRedLogRatio, 0.0f) << "the other channel's ratio is formed";
  }
}

TEST_F(WindowResults, AverageTakesTenWindowsAndCountsARepeatedBeatSpO2Once) {
  // Five windows of beat SpO2 90, then five of 96, every window SpO2 94.
  for (int i = 0; i < 10; ++i) {
    e.NewSpO2 = i < 5 ? 90.0f : 96.0f;
    windowResults(windowForSpO2(94));
    if (i < 9) {
      EXPECT_FALSE(e.firstcalcSpO2) << i;
      EXPECT_EQ(e.AveragedSpO2, e.NewSpO2) << i;  // no sensor: the beat SpO2 itself
    }
  }
  EXPECT_TRUE(e.firstcalcSpO2);
  // (96 + 90 + 10 x 94) / 12: each run of the beat SpO2 counts once.
  EXPECT_NEAR(e.AveragedSpO2, (96.0 + 90.0 + 940.0) / 12.0, 0.01);
  EXPECT_EQ(e.blSpO2, e.AveragedSpO2);
  EXPECT_NEAR(e.OLdCalAveragedSpO2, 26.51 * std::log(e.AveragedSpO2) - 21.842, 1e-3);
}

TEST_F(WindowResults, CalibratesForTheAttachedSensor) {
  g.SensorTypeFlags.choose(SensorType::SmallCollar);
  e.NewSpO2 = 85;
  windowResults(windowForSpO2(85));
  EXPECT_NEAR(e.blSpO2, 85, 1e-4);  // uncalibrated
  EXPECT_NEAR(e.AveragedSpO2, 1.2618 * 85 - 0.8662 - 12, 1e-3);
  EXPECT_EQ(e.Text28.text().substr(0, 6), "94.386");
}

TEST_F(WindowResults, MotionRaisesBothSpO2ValuesToTheLastMotionFreeAverage) {
  e.NewSpO2 = 92;
  windowResults(windowForSpO2(92));  // no motion: blSpO2 92
  windowResults(windowForSpO2(92));  // the floor takes the previous window's 92
  g.MotionDetected = 1;
  e.NewSpO2 = 80;
  windowResults(windowForSpO2(78));
  EXPECT_NEAR(e.NewSpO2, 92, 1e-4);
  EXPECT_NEAR(e.FFTNewSpO2, 92, 1e-4);
}

class PulseDistentionHistory : public test::ResultStep {
 protected:
  // A window at SpO2 95 (no sensor: the average is the beat SpO2) with a beat light ratio.
  void beat(float lightRatio) {
    e.NewSpO2 = 95;
    e.IRBeatLightRatio = lightRatio;
    windowResults(windowForSpO2(95));
  }
  static double distention(double q) { return -std::log(q) * 10000 / ((0.05 * 0.24 + 0.3 * 0.95) * 2.326); }
};

TEST_F(PulseDistentionHistory, EmptyHistoryRejectsNineAndTheTenthSetsIt) {
  for (int i = 0; i < 9; ++i) {
    beat(0.99f);
    EXPECT_EQ(e.pulse_amp, 0) << i;
    EXPECT_FALSE(e.firstcalcPD) << i;
  }
  beat(0.99f);
  EXPECT_NEAR(e.pulse_amp, 145.48, 0.01);
  EXPECT_TRUE(e.firstcalcPD);
  // The next one within half to one and a half times the mean is accepted; pulse_amp shows
  // the mean as it stood before it.
  beat(0.988f);
  EXPECT_NEAR(e.pulse_amp, 145.48, 0.01);
  EXPECT_NEAR(e.PDHistory[0], distention(0.988), 0.01);
  beat(0.988f);
  EXPECT_NEAR(e.pulse_amp, (distention(0.99) + distention(0.988)) / 2, 0.01);
}

TEST_F(PulseDistentionHistory, NineOutlyingWindowsKeepTheMeanAndTheTenthReplacesIt) {
  e.PDHistory = {100, 100, 100, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 9; ++i) {
    beat(0.98f);  // 292.4 > 1.5 x 100
    EXPECT_NEAR(e.pulse_amp, 100, 1e-4) << i;
  }
  beat(0.98f);
  EXPECT_NEAR(e.pulse_amp, distention(0.98), 0.01);
  EXPECT_NEAR(e.PDHistory[0], distention(0.98), 0.01);
  EXPECT_EQ(e.PDHistory[1], 0);
  EXPECT_EQ(e.PulseDistentionRejectCount, 0);
}

TEST_F(PulseDistentionHistory, OnlyAfterCodesThatLeaveTheBeatUsable) {
  const int32_t codes[] = {1, 2, 5, 7, 9};
  for (int32_t code : codes) {
    e.bad_pulse = code;
    e.PDHistory = {100, 100, 100, 0, 0, 0, 0, 0, 0, 0};
    e.pulse_amp = 7;
    beat(0.99f);
    EXPECT_EQ(e.pulse_amp, 7) << code;
  }
  e.IRGainwait = 1;
  e.bad_pulse = 0;
  beat(0.99f);
  EXPECT_EQ(e.pulse_amp, 7);
}

TEST_F(PulseDistentionHistory, AValueThatWouldNotBeFiniteIsNotTaken) {
  e.PDHistory = {100, 100, 100, 0, 0, 0, 0, 0, 0, 0};
  e.RawPulseDistention = 110;
  e.IREHb = e.IREHbO2 = 0;  // the formula would divide by 0
  beat(0.99f);
  EXPECT_EQ(e.RawPulseDistention, 110);
  EXPECT_EQ(e.PDHistory[0], 110);  // the previous distention stands and is judged again
  EXPECT_NEAR(e.pulse_amp, 100, 1e-4);
}

TEST_F(WindowResults, HeartRateMerge) {
  struct Case {
    float red, ir, merged;
    bool agreed;
  } cases[] = {
      {100, 110, 105, true},  // within 10 %
      {95, 110, 110, false},  // 95 < 99: infrared alone
      {99, 110, 104.5f, true},
      {121, 110, 115.5f, true},
      {0, 110, 110, false},
      {100, 0, 100, false},
      {0, 123.4567f, 123.457f, false},  // three decimals
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.red);
    e.firstcalcHR = false;
    e.RedPulse = c.red;
    e.IRPulse = c.ir;
    windowResults(windowForSpO2(95));
    EXPECT_EQ(e.averagePulse, c.merged);
    EXPECT_EQ(e.firstcalcHR, c.agreed);
  }
}

TEST_F(WindowResults, LostSignalLatchHoldsTheHeartRateOfAnAnesthetizedSubject) {
  e.averagePulse = 400;
  e.SignalErrorCode = 6;  // the previous window lost the signal
  e.RedPulse = 380;
  e.IRPulse = 400;
  windowResults(windowForSpO2(95));
  EXPECT_TRUE(g.LostSignalLatch);
  EXPECT_EQ(e.RedPulse, 0);
  EXPECT_EQ(e.IRPulse, 0);
  EXPECT_EQ(e.averagePulse, 400);

  // Rates that disagree keep it; rates that agree above 90 release it and merge again.
  e.SignalErrorCode = 0;
  e.RedPulse = 300;
  e.IRPulse = 400;
  windowResults(windowForSpO2(95));
  EXPECT_TRUE(g.LostSignalLatch);
  EXPECT_EQ(e.averagePulse, 400);
  e.RedPulse = 410;
  e.IRPulse = 400;
  windowResults(windowForSpO2(95));
  EXPECT_FALSE(g.LostSignalLatch);
  EXPECT_EQ(e.averagePulse, 405);
}

// Under the latch every beat restarts its rate history, so no beat can count as accepted; the
// release itself does, or the run-down beat countdown would lose the signal again at once.
TEST_F(WindowResults, TheLatchReleaseCountsAsAnAcceptedBeat) {
  g.LostSignalLatch = true;
  e.RedRateAgreed = e.IRRateAgreed = false;
  e.RedPulse = 300;
  e.IRPulse = 400;
  windowResults(windowForSpO2(95));
  EXPECT_TRUE(g.LostSignalLatch);
  EXPECT_FALSE(e.RedRateAgreed);
  EXPECT_FALSE(e.IRRateAgreed);
  e.RedPulse = 410;
  windowResults(windowForSpO2(95));
  EXPECT_FALSE(g.LostSignalLatch);
  EXPECT_TRUE(e.RedRateAgreed);
  EXPECT_TRUE(e.IRRateAgreed);

  // Without the latch, agreeing rates are no beat of their own.
  e.RedRateAgreed = e.IRRateAgreed = false;
  windowResults(windowForSpO2(95));
  EXPECT_FALSE(e.RedRateAgreed);
  EXPECT_FALSE(e.IRRateAgreed);
}

TEST_F(WindowResults, AwakeSubjectsMergeUnderTheLatch) {
  g.AwakeMode = true;
  g.LostSignalLatch = true;
  e.RedPulse = 300;
  e.IRPulse = 400;
  windowResults(windowForSpO2(95));
  EXPECT_TRUE(g.LostSignalLatch);
  EXPECT_EQ(e.averagePulse, 400);
}

}  // namespace
}  // namespace vantrel
