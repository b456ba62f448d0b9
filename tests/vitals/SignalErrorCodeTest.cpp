// The signal error code: each rule on a window that is otherwise clean, the counters over
// several windows, the precedence of later rules, and the slow-beat blanking.
#include <gtest/gtest.h>

#include <functional>

#include "vitals/ResultStepFixture.h"

namespace vantrel {
namespace {

// Starts from a state in which no rule fires, so that a test changes one thing and the code it
// gets belongs to that change. Countdowns and the last SpO2 carry over from window to window
// within a test.
class SignalErrorCode : public test::ResultStep {
 protected:
  SignalErrorCode() {
    // A clean window of an anesthetized mouse on a collar sensor: beats accepted, SpO2 and
    // breath rate moving, distention well above what the transimpedance step needs.
    g.SensorTypeFlags.choose(SensorType::SmallCollar);
    g.AwakeMode = false;
    g.MinRedDCMean = 1;
    e.RedDCMean = e.IRDCMean = 3;
    e.RedRateAgreed = e.IRRateAgreed = true;
    e.averagePulse = 400;
    e.BreathRate = 100;
    e.firstcalcRR = true;
    e.pulse_amp = 100;
    e.AveragedSpO2 = 95;
    e.WOB = 0;
    e.currentgain = 1;
    e.RedLastBeatAge = e.IRLastBeatAge = 45;
  }

  // One window. Unless told to hold them, the SpO2 values and the breath rate move a little.
  int32_t window(bool holdSpO2 = false, bool holdBreath = false) {
    if (!holdSpO2) {
      // Held values count as steady and after ten windows lead to code 4. A step of 0.125 is exact
      // in binary, which keeps the movement free of rounding at these magnitudes.
      e.blSpO2 += 0.125f;
      e.NewSpO2 += 0.125f;
    }
    // Up on the first call and down on the second, so the rate does not drift. The stage judges
    // the moved rate, which is why a case starts at 24.5 to be judged at 25.
    if (!holdBreath) e.BreathRate += (++moves_ % 2 == 1) ? 0.5f : -0.5f;
    e.SignalErrorCodeStage();
    return e.SignalErrorCode;
  }

 private:
  int moves_ = 0;
};

TEST_F(SignalErrorCode, CleanWindowGivesNoError) { EXPECT_EQ(window(), 0); }

struct RuleCase {
  const char* name;
  std::function<void(Form1&, Globals&)> set;
  int32_t code;
};

// Several thresholds come as a pair, one value on each side. For the golden rate, two thirds of
// 601 is 400.7, above the clean rate of 400, and gives code 2, while 600 gives exactly 400 and no
// error.
const RuleCase kRules[] = {
    {"heart rate below two thirds of the golden rate", [](Form1&, Globals& g) { g.GoldenHR = 601; }, 2},
    {"heart rate at two thirds of the golden rate", [](Form1&, Globals& g) { g.GoldenHR = 600; }, 0},
    {"foot, low SpO2, small distention",
     [](Form1& e, Globals& g) {
       g.SensorTypeFlags.choose(SensorType::Foot);
       e.AveragedSpO2 = 55;
       e.pulse_amp = 20;
     },
     4},
    {"foot, low SpO2, distention just enough",
     [](Form1& e, Globals& g) {
       g.SensorTypeFlags.choose(SensorType::Foot);
       e.AveragedSpO2 = 55;
       e.pulse_amp = 20.5f;
     },
     0},
    {"breath rate 25", [](Form1& e, Globals&) { e.BreathRate = 24.5f; }, 3},  // moves to 25
    {"breath rate 25.1", [](Form1& e, Globals&) { e.BreathRate = 24.6f; }, 0},
    {"awake, five beats per breath",
     [](Form1& e, Globals& g) {
       g.AwakeMode = true;
       e.averagePulse = 500;
       e.BreathRate = 99.5f;  // moves to 100
     },
     3},
    {"anesthetized, small breath distention at the low step",
     [](Form1& e, Globals&) {
       // Two conditions meet here: a breath distention under 5 and a breath rate no higher than a
       // sixth of the heart rate. The next case lifts only the distention to 5 and the code goes
       // away.
       e.WOB = 4.9f;
       e.BreathRate = 65.5f;  // moves to 66; 400 / 6 >= 66
     },
     3},
    {"anesthetized, breath distention enough", [](Form1& e, Globals&) {
       e.WOB = 5;
       e.BreathRate = 65.5f;
     },
     0},
    {"no breath rate yet", [](Form1& e, Globals&) { e.firstcalcRR = false; }, 3},
    {"sixteen beats per breath", [](Form1& e, Globals&) {
       // 28 is above 25, so the low-rate rule does not apply. The clean 400 at a breath rate of
       // 25.1 is about 15.9 beats per breath and passes.
       e.averagePulse = 448;
       e.BreathRate = 27.5f;  // moves to 28 = 448 / 16
     },
     3},
    {"breath path asks", [](Form1&, Globals& g) { g.BreathLostRequest = true; }, 3},
    {"motion", [](Form1&, Globals& g) { g.MotionDetected = 1; }, 7},
    {"SpO2 jump", [](Form1&, Globals& g) { g.SpO2JumpHold = true; }, 7},
    {"breathing artifact", [](Form1& e, Globals&) {
       e.MeanIERatio = 0.56f;
       e.IERatioFlag = true;
     },
     8},
    {"artifact shape at 450 beats per minute", [](Form1& e, Globals&) {
       e.MeanIERatio = 0.56f;
       e.IERatioFlag = true;
       e.averagePulse = 450;
     },
     0},
    {"collar at step 5, distention 59.9", [](Form1& e, Globals&) {
       // At step 5 a collar needs a distention of 60. Below that step 40 is still too little for
       // it, while a thigh sensor passes with 5.1.
       e.currentgain = 5;
       e.pulse_amp = 59.9f;
     },
     6},
    {"collar at step 5, distention 60", [](Form1& e, Globals&) {
       e.currentgain = 5;
       e.pulse_amp = 60;
     },
     0},
    {"collar below step 5, distention 40", [](Form1& e, Globals&) { e.pulse_amp = 40; }, 6},
    {"thigh below step 5, distention 5", [](Form1& e, Globals& g) {
       g.SensorTypeFlags.choose(SensorType::Thigh);
       e.pulse_amp = 5;
     },
     6},
    {"thigh below step 5, distention 5.1", [](Form1& e, Globals& g) {
       g.SensorTypeFlags.choose(SensorType::Thigh);
       e.pulse_amp = 5.1f;
     },
     0},
    {"lost-signal latch", [](Form1&, Globals& g) { g.LostSignalLatch = true; }, 6},
    {"small infrared swing", [](Form1& e, Globals&) { e.IRSmall = true; }, 6},
    {"infrared DC below the red minimum", [](Form1& e, Globals&) { e.IRDCMean = 0.9f; }, 6},
    {"settling with Cruise Control", [](Form1& e, Globals&) { e.RedCNTLTimer = 1; }, 9},
};


class SignalErrorCodeRule : public SignalErrorCode, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(SignalErrorCodeRule, OnACleanWindow) {
  GetParam().set(e, g);
  EXPECT_EQ(window(), GetParam().code);
}

// GoogleTest allows only letters, digits and underscores in these names, so the index is used in
// place of the descriptive text.
INSTANTIATE_TEST_SUITE_P(Rules, SignalErrorCodeRule, ::testing::ValuesIn(kRules),
                         [](const ::testing::TestParamInfo<RuleCase>& p) { return "Rule" + std::to_string(p.index); });

TEST_F(SignalErrorCode, TheSpO2JumpHoldOverridesCodes0To4OnlyAndLaterRulesOverrideIt) {
  g.SpO2JumpHold = true;
  struct Case {
    const char* name;
    std::function<void()> set;
    int32_t code;
  } cases[] = {
      {"no error", [] {}, 7},
      {"lost pulse", [this] { g.GoldenHR = 900; }, 7},
      {"lost breath rate", [this] { e.firstcalcRR = false; }, 7},
      {"lost SpO2", [this] { g.SensorTypeFlags.choose(SensorType::Foot), e.AveragedSpO2 = 20, e.pulse_amp = 30; }, 7},
      {"breathing artifact", [this] { e.MeanIERatio = 0.6f, e.IERatioFlag = true; }, 8},
      {"lost signal", [this] { e.RedSmall = true; }, 6},
      {"signal optimization", [this] { e.transWait = 1; }, 9},
  };
  // The settings are not taken back, so each row adds to the ones before. The artifact's 8
  // therefore wins with lost pulse, breath and SpO2 all still set, then 6 wins over 8 and 9 over
  // 6.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    EXPECT_EQ(window(), c.code);
  }
}

// The golden heart rate's judgement outlives a later code: motion turns the lost pulse into 7,
// and the heart rate is still flagged; a rate at two thirds of the golden one is not.
TEST_F(SignalErrorCode, AHeartRateUnderTheGoldenOneIsFlaggedWhateverTheCode) {
  // Two thirds of 510 is 340: 100 lies below it, and the 340 set at the end sits exactly on the
  // limit and is not flagged.
  g.GoldenHR = 510;
  e.averagePulse = 100;
  EXPECT_EQ(window(), 2);
  EXPECT_TRUE(e.HeartRateBelowGolden);
  g.MotionDetected = 1;
  EXPECT_EQ(window(), 7);
  EXPECT_TRUE(e.HeartRateBelowGolden);
  g.MotionDetected = 0;
  e.averagePulse = 340;
  EXPECT_EQ(window(), 0);
  EXPECT_FALSE(e.HeartRateBelowGolden);
}

TEST_F(SignalErrorCode, BeatCountdownRunsOutAtTheFifthWindowWithoutAnAcceptedBeat) {
  window();  // the last acceptance reloads the countdown
  e.RedRateAgreed = e.IRRateAgreed = false;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(window(), 0) << i;  // 19 to 16
  EXPECT_EQ(window(), 2);                                     // 15, SpO2 still changing
}

TEST_F(SignalErrorCode, BeatCountdownWithASteadySpO2GivesLostSignal) {
  window();
  for (int i = 0; i < 10; ++i) window(true);  // SpO2 unchanged for ten windows
  // With SpO2 already steady, the countdown reaching 15 gives 6 where a changing SpO2 gives 2.
  e.RedRateAgreed = e.IRRateAgreed = false;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(window(true), 4) << i;
  EXPECT_EQ(window(true), 6);
}

TEST_F(SignalErrorCode, SteadySpO2GivesLostSpO2AndWithASteadyBreathRateBoth) {
  e.averagePulse = 100;  // six heartbeats per breath at 100 per minute: limit 6 windows
  window();
  // The breath rate keeps moving in window(), so the tenth held window loses SpO2 alone and gives
  // 4, not 7.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(window(true), 0) << i;  // countdown 9 to 1
  EXPECT_EQ(window(true), 4);
  EXPECT_EQ(e.BreathSteadyLimit, 6);

  // A second system driven without window(), which would move SpO2 or the breath rate. Ten repeats
  // reach both the six windows for breath and the ten for SpO2, and the two losses together give
  // 7.
  test::Harness other;
  Form1& f = other.sys.Form1;
  f.RedRateAgreed = true;
  f.averagePulse = 100;
  f.BreathRate = 100;
  f.firstcalcRR = true;
  f.pulse_amp = 100;
  f.currentgain = 1;
  f.RedDCMean = f.IRDCMean = 3;
  f.blSpO2 = f.NewSpO2 = 90;
  f.SignalErrorCodeStage();
  for (int i = 0; i < 10; ++i) f.SignalErrorCodeStage();  // SpO2 and breath rate both unchanged
  EXPECT_EQ(f.SignalErrorCode, 7);
}

// The request stands for every result step until the breath path judges the spectrum again.
TEST_F(SignalErrorCode, BreathLostRequestStandsUntilTheBreathPathWithdrawsIt) {
  g.BreathLostRequest = true;
  EXPECT_EQ(window(), 3);
  EXPECT_EQ(window(), 3);
  EXPECT_TRUE(g.BreathLostRequest);
  g.BreathLostRequest = false;
  EXPECT_EQ(window(), 0);
}

TEST_F(SignalErrorCode, SlowBeatsBlankTheResultsButKeepTheCode) {
  // Meets all the blanking conditions at once: a heart rate under 118, both valley gaps over 200,
  // RailHoldCount at 255 and no gain settling.
  e.averagePulse = 117;
  e.BreathRate = 25.5f;  // moves to 26, above 25: blanked too
  e.RedLastBeatAge = e.IRLastBeatAge = 201;
  const int32_t code = window();
  EXPECT_TRUE(e.SlowBeatsBlanked);
  EXPECT_EQ(e.pulse_amp, 0);
  EXPECT_EQ(e.AveragedSpO2, 0);
  EXPECT_EQ(e.averagePulse, 0);
  EXPECT_EQ(e.BreathRate, 0);
  // The code comes from the values before they were zeroed; a collar distention of 0 would
  // otherwise give 6.
  EXPECT_EQ(code, 0);

  struct Case {
    const char* name;
    std::function<void()> set;
  } kept[] = {
      {"heart rate 118", [this] { e.averagePulse = 118; }},
      {"infrared valley gap 200", [this] { e.IRLastBeatAge = 200; }},
      {"red valley gap 200", [this] { e.RedLastBeatAge = 200; }},
      {"near the rail", [this] { e.RailHoldCount = 254; }},
      {"gain settle", [this] { e.PostSettleWait = 3; }},
  };
  // Each case breaks one condition and restores the others, which shows that every one is needed.
  // Distention goes back to 100 because the first part zeroed it.
  for (const Case& c : kept) {
    SCOPED_TRACE(c.name);
    e.averagePulse = 117;
    e.RedLastBeatAge = e.IRLastBeatAge = 201;
    e.RailHoldCount = 255;
    e.PostSettleWait = 0;
    e.pulse_amp = 100;
    c.set();
    window();
    EXPECT_FALSE(e.SlowBeatsBlanked);
    EXPECT_EQ(e.pulse_amp, 100);
  }
}

// 24.5 moves to exactly 25, and only a rate above 25 is blanked, so the value stays although the
// other conditions hold.
TEST_F(SignalErrorCode, SlowBeatBlankingLeavesABreathRateOf25) {
  e.averagePulse = 100;
  e.RedLastBeatAge = e.IRLastBeatAge = 201;
  e.BreathRate = 24.5f;
  window();
  EXPECT_EQ(e.BreathRate, 25);
}

}  // namespace
}  // namespace vantrel
