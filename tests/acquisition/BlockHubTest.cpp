// The hub's block-level work: the entry (skip, jump countdown, time, beeps), the row choice,
// the heart-rate window, the block statistics and the DC-motion test of awake subjects; and a
// steady pulse that comes out as its rate and the SpO2 its light ratio gives.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "acquisition/HubTestSupport.h"

namespace vantrel {
namespace {

using test::HubTest;
using test::Pulse;
using namespace test;  // the row names

TEST_F(HubTest, JumpCountdownFallsByOneBlockAndStopsAtZero) {
  g.SpO2JumpCountdown = 900;
  for (int32_t expected : {683, 466, 249, 32, 0, 0}) {
    run(pulseBlock({}));
    EXPECT_EQ(g.SpO2JumpCountdown, expected);
    EXPECT_EQ(f.Text44.text(), std::to_string(expected));
  }
  // A shorter block still counts as a whole one.
  g.SpO2JumpCountdown = 900;
  run(pulseBlock({}, 50));
  EXPECT_EQ(g.SpO2JumpCountdown, 683);
}

TEST_F(HubTest, EntryHoldsTheLineLowAndShowsTheTime) {
  run(pulseBlock({}));
  EXPECT_EQ(f.Text43.text(), "False");
  EXPECT_TRUE(std::regex_match(h.sys.Form4.Text10.text(), std::regex(R"(\d\d:\d\d:\d\d)")))
      << h.sys.Form4.Text10.text();
}

TEST_F(HubTest, SkippedBlockChangesNothingAndKeepsTheDcMeans) {
  run(pulseBlock({}));
  const float redMean = f.RedDCMean, irMean = f.IRDCMean;
  ASSERT_FLOAT_EQ(redMean, 2.0f);
  const int32_t fftCount = f.FFTSampleCount;
  f.User1.setSkip(true);
  run(pulseBlock({.irDC = 3.0, .redDC = 3.0}));
  EXPECT_EQ(f.RedDCMean, redMean);
  EXPECT_EQ(f.IRDCMean, irMean);
  EXPECT_EQ(f.FFTSampleCount, fftCount);
  EXPECT_EQ(f.BlockInput(RawRedDC, 0), 2.0);
}

TEST_F(HubTest, OneBeepPerRaisedAlarmGroupWhileNotSilenced) {
  const struct {
    const char* name;
    std::function<void(AlarmActive&)> raise;
    bool silent;
    int beeps;
  } cases[] = {
      {"none", [](AlarmActive&) {}, false, 0},
      {"one low", [](AlarmActive& a) { a.BRLowAlarm = true; }, false, 1},
      {"two lows", [](AlarmActive& a) { a.HRLowAlarm = a.SpO2LowAlarm = true; }, false, 1},
      {"high and depth", [](AlarmActive& a) { a.PDHighAlarm = a.RateAlarm = true; }, false, 2},
      {"all three", [](AlarmActive& a) { a.PDLowAlarm = a.SpO2HighAlarm = a.DistentionAlarm = true; }, false, 3},
      {"all three, silenced", [](AlarmActive& a) { a.PDLowAlarm = a.SpO2HighAlarm = a.DistentionAlarm = true; },
       true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g.AlarmActive = {};
    c.raise(g.AlarmActive);
    g.AlarmSilent = c.silent;
    h.sound.reset();
    run(pulseBlock({}));
    EXPECT_EQ(h.sound.beeps(), c.beeps);
  }
}

TEST_F(HubTest, RangeFlagsAreStrictAndTheAcExtremesStartAtZero) {
  const struct {
    double range;
    bool big, small;
  } cases[] = {{9.25, false, false}, {9.2501, true, false}, {0.25, false, false}, {0.2499, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    // One sample at the range, the rest above 0: the minimum is 0, not the lowest sample.
    run(block(217, [&](int32_t row, int64_t t) {
      if (row == RedAC || row == IRAC) return t % 217 == 100 ? c.range : c.range / 2;
      return 2.0;
    }));
    EXPECT_EQ(f.RedBig, c.big);
    EXPECT_EQ(f.RedSmall, c.small);
    EXPECT_EQ(f.IRBig, c.big);
    EXPECT_EQ(f.IRSmall, c.small);
    EXPECT_FLOAT_EQ(f.RedPeakLevel, float(c.range * 0.6));
    EXPECT_FLOAT_EQ(f.IRValleyLevel, float(c.range * 0.3));
  }
}

TEST_F(HubTest, MotionRejectionChoosesTheConditionedOrTheRawRows) {
  auto twoKinds = [&](int32_t row, int64_t t) { return row == IRAC ? (t % 2 ? 1.0 : -1.0) : row == RawIRAC ? 3.0 : 0.0; };
  run(block(217, twoKinds));
  EXPECT_FLOAT_EQ(f.IRPeakLevel, -1.0f + 2.0f * 0.6f);  // conditioned: 1 and -1
  h.sys.Form4.CheckBox2.setCheckValue(false);
  run(block(217, twoKinds));
  EXPECT_FLOAT_EQ(f.IRPeakLevel, 3.0f * 0.6f);  // raw: 3, with the minimum at 0
}

TEST_F(HubTest, DcMeanIsTheBlockMeanOfTheRawRowsThenTheMeanOfEight) {
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    // The conditioned DC rows differ: the mean follows the raw rows whatever the choice.
    run(block(217, [&](int32_t row, int64_t) { return row == RawRedDC ? double(k) : row == RawIRDC ? 2.0 * k : 7.0; }));
    const double expected = k < 8 ? k : (k - 7 + k) / 2.0;  // the mean of k - 7 to k
    EXPECT_FLOAT_EQ(f.RedDCMean, float(expected));
    EXPECT_FLOAT_EQ(f.IRDCMean, float(2 * expected));
  }
}

TEST_F(HubTest, HeartRateWindowMovesOnEvery256SamplesAcrossBlocks) {
  auto numbered = [](int32_t row, int64_t t) { return row == RawIRAC ? double(t) : 0.0; };
  run(block(217, numbered));
  EXPECT_TRUE(core::isTrigger(f.User1.output()));
  run(block(217, numbered));  // sample 255 is the 256th
  const auto* first = std::get_if<std::vector<float>>(&f.User1.output());
  ASSERT_TRUE(first);
  ASSERT_EQ(first->size(), 1025u);
  EXPECT_EQ((*first)[767], 0.0f);
  for (int k = 0; k < 256; ++k) ASSERT_EQ((*first)[768 + k], float(k)) << k;
  EXPECT_EQ((*first)[1024], 0.0f);
  EXPECT_EQ(f.FFTSampleCount, 434 - 256);
  run(block(217, numbered));  // 651 samples: the second hand-off at the 512th
  const auto& second = std::get<std::vector<float>>(f.User1.output());
  EXPECT_EQ(second[512], 0.0f);
  EXPECT_EQ(second[767], 255.0f);
  EXPECT_EQ(second[1023], 511.0f);
  EXPECT_EQ(second[1024], 0.0f);
}

TEST_F(HubTest, SoftwireFilterPassesTheChosenRowsThroughTheFirBlocks) {
  // A constant AC row: its range is 1 V as it stands, but the AC band-pass takes it out.
  auto constant = [](int32_t row, int64_t) { return row % 4 < 2 ? 1.0 : 2.0; };
  run(block(217, constant));
  EXPECT_FALSE(f.RedSmall);
  EXPECT_FLOAT_EQ(f.RedPeakLevel, 0.6f);
  h.sys.Form4.CheckBox4.setCheckValue(true);
  for (int k = 0; k < 3; ++k) run(block(217, constant));
  EXPECT_TRUE(f.RedSmall);
  EXPECT_TRUE(f.IRSmall);
  EXPECT_NEAR(f.ChosenRedDC.back(), 2.0f, 0.01f);  // the DC low-pass keeps the level
  EXPECT_NEAR(f.ChosenIRAC.back(), 0.0f, 0.01f);
  // The beat traces show what the detector saw: the filtered rows, not the constant 1 V.
  EXPECT_NEAR(f.RedBeatTrace(0, 216), 0.0f, 0.01f);
  EXPECT_NEAR(f.IRBeatTrace(0, 216), 0.0f, 0.01f);
}

TEST(HubWiring, TheHeartRateStageSeesThePreviousBlocksDcMeans) {
  // Wired: the heart-rate window reaches User2 inside the first pass, before this block's
  // means are known; the motion filter reset there must not read them as 0.
  Harness h;
  ASSERT_FALSE(h.ended());
  Form1& f = h.sys.Form1;
  h.sys.Form4.CheckBox2.setCheckValue(true);
  std::vector<float> seen;
  f.User2.onRunBlock = [&] { seen.push_back(f.RedDCMean); };
  for (int b = 0; b < 4; ++b) {
    core::Matrix<double> m(14, 217);
    for (int i = 0; i < 217; ++i) m(3, i) = m(7, i) = 1.5;
    h.act([&] { f.User1.deliver("InputX", core::Value(m)); });
  }
  ASSERT_GE(seen.size(), 3u);
  for (size_t k = 1; k < seen.size(); ++k) EXPECT_FLOAT_EQ(seen[k], 1.5f) << k;
}

// Awake subjects: a DC range beyond 3 times the last quiet range is motion, held for the next
// evaluated block; every sensor floors the range so a still sensor keeps a usable threshold.
class DcMotion : public HubTest {
 protected:
  DcMotion() { g.AwakeMode = true; }
  void runDc(double range) {
    run(block(217, [&](int32_t row, int64_t t) {
      if (row == RedDC || row == IRDC) return 2.0 + (t % 217 == 50 ? range : 0.0);
      return 0.0;
    }));
  }
};

TEST_F(DcMotion, FlatDcSetsTheThresholdToTheSensorsFloor) {
  const struct {
    SensorType sensor;
    float red, ir;
  } cases[] = {{SensorType::SmallCollar, 0.0025f, 0.003f},
               {SensorType::RatCollar, 0.003f, 0.003f},
               {SensorType::Foot, 0.003f, 0.003f},
               {SensorType::Paw, 0.003f, 0.003f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.sensor));
    g.SensorTypeFlags.choose(c.sensor);
    f.redDCdeltaThres = f.IrDCdeltaThres = 10.0f;
    runDc(0.0);
    EXPECT_FLOAT_EQ(f.redDCdeltaThres, c.red);
    EXPECT_FLOAT_EQ(f.IrDCdeltaThres, c.ir);
    EXPECT_FALSE(f.redDCMotion);
    EXPECT_FALSE(f.IRDCMotion);
  }
}

TEST_F(DcMotion, MotionHoldsThroughTheNextBlockForEverySensor) {
  for (SensorType sensor : {SensorType::SmallCollar, SensorType::Thigh}) {
    SCOPED_TRACE(int(sensor));
    g.SensorTypeFlags.choose(sensor);
    f.redDCdeltaThres = f.IrDCdeltaThres = 10.0f;
    g.DCMotionHold = 0;
    runDc(0.001);  // quiet: the thresholds become the floors
    runDc(0.5);    // motion
    EXPECT_TRUE(f.redDCMotion);
    EXPECT_TRUE(f.IRDCMotion);
    EXPECT_EQ(g.ActivityValue, 1.0f);
    runDc(0.001);  // still held
    EXPECT_TRUE(f.redDCMotion);
    EXPECT_EQ(g.ActivityValue, 1.0f);
    runDc(0.001);  // released
    EXPECT_FALSE(f.redDCMotion);
    EXPECT_FALSE(f.IRDCMotion);
    EXPECT_EQ(g.ActivityValue, 0.0f);
  }
}

TEST_F(DcMotion, ThreeTimesTheLastQuietRangeIsTheEdgeOnEverySensor) {
  // A last quiet range r above every sensor's floor, a power of two so that 3 r and the DC
  // samples around it are exact in single precision.
  constexpr float r = 1.0f / 256;
  constexpr float kUntouched = 0.5f;  // an activity no test of the hub writes
  const struct {
    const char* name;
    double times;  // the block's DC range, in r
    bool flaggedBefore, flaggedAfter;
    float threshold;  // the next block's, in r
    float activity;
  } cases[] = {
      {"2.9 r is quiet and the next threshold", 2.9, true, false, 2.9f, 0.0f},
      {"exactly 3 r sets nothing", 3.0, false, false, 1.0f, kUntouched},
      {"exactly 3 r clears nothing", 3.0, true, true, 1.0f, kUntouched},
      {"3.1 r is motion", 3.1, false, true, 1.0f, 1.0f},
  };
  for (SensorType sensor : {SensorType::SmallCollar, SensorType::RatCollar, SensorType::Thigh}) {
    g.SensorTypeFlags.choose(sensor);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", sensor " + std::to_string(int(sensor)));
      f.redDCdeltaThres = f.IrDCdeltaThres = r;
      f.redDCMotion = f.IRDCMotion = c.flaggedBefore;
      g.DCMotionHold = 0;
      g.ActivityValue = kUntouched;
      runDc(c.times * r);
      EXPECT_EQ(f.redDCMotion, c.flaggedAfter);
      EXPECT_EQ(f.IRDCMotion, c.flaggedAfter);
      EXPECT_NEAR(f.redDCdeltaThres, c.threshold * r, 1e-7);
      EXPECT_NEAR(f.IrDCdeltaThres, c.threshold * r, 1e-7);
      EXPECT_EQ(g.ActivityValue, c.activity);
      if (c.times <= 3.0) continue;
      runDc(r);  // quiet against r, but the motion holds through this block
      EXPECT_TRUE(f.redDCMotion && f.IRDCMotion);
      EXPECT_EQ(g.ActivityValue, 1.0f);
      runDc(r);
      EXPECT_FALSE(f.redDCMotion || f.IRDCMotion);
      EXPECT_EQ(g.ActivityValue, 0.0f);
    }
  }
}

TEST_F(DcMotion, SkippedWhileASettleRunsAndNeverForAnesthetized) {
  runDc(0.001);
  runDc(0.5);
  ASSERT_EQ(g.DCMotionHold, 1);
  f.transWait = 500;
  runDc(0.001);
  EXPECT_EQ(g.DCMotionHold, 1);  // not counted down
  EXPECT_TRUE(f.redDCMotion);

  HubTest::g.AwakeMode = false;
  f.transWait = 0;
  f.redDCMotion = false;
  runDc(5.0);
  EXPECT_FALSE(f.redDCMotion);
}

TEST_F(HubTest, SteadyPulseGivesItsRateAndTheSpO2OfItsLightRatio) {
  const Pulse p;  // 40 samples: 450 per minute
  runPulse(p, 12);
  EXPECT_FLOAT_EQ(f.IRPulse, 450.0f);
  EXPECT_FLOAT_EQ(f.RedPulse, 450.0f);
  EXPECT_TRUE(g.BeatSpO2Valid);
  EXPECT_NEAR(f.NewSpO2, test::expectedSpO2(p.redAmplitude, p.irAmplitude, p.redDC, p.irDC, 10.0), 0.01);
  EXPECT_TRUE(f.IRRateAgreed);
  EXPECT_FALSE(f.CLed5.value());
  for (float v : f.RedBeatRatios) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
}  // namespace vantrel
