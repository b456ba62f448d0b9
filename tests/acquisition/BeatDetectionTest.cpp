// Beat detection: the phase machine on its own (samples fed to the stage), and whole pulses
// through the hub: the pairing of red and infrared beats, the marks, the post-settle wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acquisition/HubTestSupport.h"

namespace vantrel {
namespace {

using namespace test;

// The stage on its own: one block of 217 samples, raw rows inside the rail, both channels'
// levels at 0.6 and 0.3, the rail hold over, DC at 2.
class Detector : public HubTest {
 protected:
  Detector() {
    f.BlockInput = core::Matrix<double>(8, 217, 0.0);
    for (auto* row : {&f.ChosenRedAC, &f.ChosenIRAC, &f.ChosenRedDC, &f.ChosenIRDC}) row->assign(217, 0.0f);
    f.RedBeatTrace = f.IRBeatTrace = core::Matrix<float>(4, 217);
    f.RedTraceHistory = f.IRTraceHistory = core::Matrix<float>(4, 434);
    f.RedPeakLevel = f.IRPeakLevel = 0.6f;
    f.RedValleyLevel = f.IRValleyLevel = 0.3f;
    f.RailHoldCount = 255;
  }
  // Feeds red samples from index `from` on (infrared stays 0, in the valley-free band).
  void feedRed(const std::vector<float>& red, int32_t from = 0) {
    for (size_t k = 0; k < red.size(); ++k) {
      const int32_t i = from + int32_t(k);
      f.ChosenRedAC[size_t(i)] = red[k];
      f.ChosenIRAC[size_t(i)] = 0.45f;
      f.ChosenRedDC[size_t(i)] = f.ChosenIRDC[size_t(i)] = 2.0f;
      f.BeatDetectionStage(i);
    }
  }
};

TEST_F(Detector, PhasesFollowTheZonesAndTheRailValueEndsThem) {
  feedRed({0.45f, 0.8f, 0.9f, 0.7f});
  EXPECT_EQ(f.RedBeatPhase, "Peak");
  EXPECT_EQ(f.RedPeakIndex, 2);
  EXPECT_FLOAT_EQ(f.RedPeakValue, 0.9f);
  EXPECT_FLOAT_EQ(f.RedPeakDC, 2.0f);
  feedRed({4.8f}, 4);  // still inside the rail: a higher peak
  EXPECT_EQ(f.RedBeatPhase, "Peak");
  EXPECT_EQ(f.RedPeakIndex, 4);
  feedRed({4.95f}, 5);  // beyond 4.9 V: a between sample, which closes the peak
  EXPECT_EQ(f.RedBeatPhase, "between thresholds");
  EXPECT_EQ(f.RedLastPeakIndex, 4);
  EXPECT_EQ(f.RedPeakPeriod, 4);
  EXPECT_EQ(f.RedBeatTrace(1, 4), 5.0f);

  feedRed({0.1f, -1.0f, -0.5f}, 6);
  EXPECT_EQ(f.RedBeatPhase, "Valley");
  EXPECT_EQ(f.RedValleyIndex, 7);
  EXPECT_FLOAT_EQ(f.RedValleyValue, -1.0f);
  feedRed({-4.95f}, 9);  // ends the valley
  EXPECT_EQ(f.RedBeatPhase, "between thresholds");
  EXPECT_EQ(f.RedLastValleyIndex, 7);
  EXPECT_EQ(f.RedBeatTrace(1, 7), -5.0f);
  // A 4-sample period fails the period test: the lamp lights and the channel loses agreement.
  EXPECT_TRUE(f.CLed5.value());
  EXPECT_FALSE(f.RedRateAgreed);
  EXPECT_EQ(f.RedPeakIndex, 0);
  EXPECT_EQ(f.RedValleyValue, 0.0f);
  EXPECT_EQ(f.RedBeatAge, 0);
}

TEST_F(Detector, APeakOfTheBlockBeforeIsMarkedInTheHistory) {
  f.RedLastPeakIndex = 170;
  f.RedBeatPhase = "Peak";
  f.RedPeakIndex = 210;  // a peak late in the previous block, closed at sample 3 of this one
  feedRed({0.45f}, 3);
  EXPECT_EQ(f.RedPeakPeriod, 40);
  EXPECT_EQ(f.RedTraceHistory(1, 217 + 210), 4.0f);
  EXPECT_EQ(f.RedBeatTrace(1, 210), 0.0f);
  EXPECT_EQ(h.sys.Form1.CStripChart2.pointCount(), 434);
}

TEST_F(Detector, SlopePointsAreTakenAtTheFirstAndThirdZoneSamples) {
  f.SlopeArmed = true;
  const std::vector<float> ir = {0.45f, 0.7f, 0.8f, 0.9f, 1.0f, 0.45f, 0.2f, 0.1f, 0.0f, -0.1f};
  for (size_t k = 0; k < ir.size(); ++k) {
    f.ChosenIRAC[k] = ir[k];
    f.ChosenRedAC[k] = 0.45f;
    f.BeatDetectionStage(int32_t(k));
  }
  EXPECT_FLOAT_EQ(f.IRSlopePoints[0], 0.7f);
  EXPECT_FLOAT_EQ(f.IRSlopePoints[1], 0.9f);
  EXPECT_FLOAT_EQ(f.IRSlopePoints[2], 0.2f);
  EXPECT_FLOAT_EQ(f.IRSlopePoints[3], 0.0f);
  EXPECT_FALSE(f.SlopeArmed);
}

// Red lagging infrared by a few samples: peaks and valleys within 2 samples pair into an SpO2.
struct PairingCase {
  const char* name;
  double redLag;
  bool paired;
};
class Pairing : public HubTest, public ::testing::WithParamInterface<PairingCase> {};

TEST_P(Pairing, RedAndInfraredBeatsPairWithinTwoSamples) {
  const PairingCase c = GetParam();
  Pulse p;
  p.redLag = c.redLag;
  runPulse(p, 10);
  EXPECT_EQ(g.BeatSpO2Valid, c.paired);
  if (c.paired) {
    EXPECT_NEAR(f.NewSpO2, expectedSpO2(p.redAmplitude, p.irAmplitude, p.redDC, p.irDC, 10.0), 0.01);
  } else {
    EXPECT_EQ(f.NewSpO2, 0.0f);
  }
  // Both channels found their beats either way.
  EXPECT_FLOAT_EQ(f.RedPulse, 450.0f);
  EXPECT_FLOAT_EQ(f.IRPulse, 450.0f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, Pairing,
                         ::testing::Values(PairingCase{"InStep", 0, true}, PairingCase{"RedTwoLater", 2, true},
                                           PairingCase{"RedTwoEarlier", -2, true},
                                           PairingCase{"RedThreeLater", 3, false},
                                           PairingCase{"RedThreeEarlier", -3, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(HubTest, BeatsAreMarkedInTheTracesAtTheirPeaksAndValleys) {
  runPulse({}, 6);
  const int64_t start = sample - 217;
  int peaks = 0, valleys = 0;
  for (int32_t i = 0; i < 200; ++i) {  // extrema that closed inside the block
    const int64_t phase = (start + i) % 40;
    if (phase == 10) {
      EXPECT_EQ(f.IRBeatTrace(1, i), 5.0f) << i;
      EXPECT_EQ(f.RedBeatTrace(1, i), 5.0f) << i;
      ++peaks;
    } else if (phase == 30) {
      EXPECT_EQ(f.IRBeatTrace(1, i), -5.0f) << i;
      ++valleys;
    } else {
      EXPECT_EQ(f.IRBeatTrace(1, i), 0.0f) << i;
    }
  }
  EXPECT_GE(peaks, 4);
  EXPECT_GE(valleys, 4);
}

TEST_F(HubTest, NoRatiosWhileThePostSettleWaitRuns) {
  f.PostSettleWait = 1519;
  runPulse({}, 6);  // 1302 samples
  ASSERT_GT(f.PostSettleWait, 0);
  EXPECT_NE(f.IRRateHistory[0], 0.0f);  // the rate check runs
  EXPECT_NE(f.RedRateHistory[0], 0.0f);
  EXPECT_EQ(f.NewSpO2, 0.0f);
  EXPECT_FALSE(g.BeatSpO2Valid);
  runPulse({}, 3);
  EXPECT_EQ(f.PostSettleWait, 0);
  EXPECT_TRUE(g.BeatSpO2Valid);
  EXPECT_GT(f.NewSpO2, 0.0f);
}

TEST_F(HubTest, AZeroGainGivesNoRatioAndNoSpO2) {
  f.RedGainCal.fill(0.0f);  // the gain pushed into the red history from now on
  runPulse({}, 10);
  EXPECT_EQ(f.RedBeatRatios[0], 0.0f);
  EXPECT_FALSE(g.BeatSpO2Valid);
  EXPECT_EQ(f.NewSpO2, 0.0f);
  EXPECT_FLOAT_EQ(f.RedPulse, 450.0f);
}

}  // namespace
}  // namespace vantrel
