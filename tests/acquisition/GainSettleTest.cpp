// The gain histories, the settle after a sent gain-code change, and the rail guard.
#include <gtest/gtest.h>

#include "acquisition/HubTestSupport.h"

namespace vantrel {
namespace {

using namespace test;

class Settle : public HubTest {
 protected:
  Settle() {
    f.BlockInput = core::Matrix<double>(8, 217, 0.0);
    for (int16_t c = 0; c < 8; ++c) {
      f.RedGainCal[size_t(c)] = 100.0f + c;  // index 7 - code
      f.IRGainCal[size_t(c)] = 200.0f + c;
    }
  }
  // Runs the settle over `count` samples of blocks of 217, from block sample `from`.
  void settle(int32_t count, int32_t from = 0) {
    for (int32_t k = 0; k < count; ++k) f.GainSettleStage((from + k) % 217);
  }
};

TEST_F(Settle, AChangeIsDetectedAtTheSecondSampleAndHoldsTheRatiosFor1518Samples) {
  f.SentRedGainBit2 = 1;  // sent after the last block: code 4, like a preset from code 0
  f.GainSettleStage(0);
  EXPECT_EQ(f.GainSettleCount, 0);  // the first sample of a block does not look
  f.GainSettleStage(1);
  EXPECT_EQ(f.GainSettleCount, 254);
  EXPECT_EQ(f.LastRedGainBit2, 1);
  settle(253, 2);
  EXPECT_EQ(f.GainSettleCount, 1);
  EXPECT_EQ(f.PostSettleWait, 0);
  settle(1, 255 % 217);
  EXPECT_EQ(f.GainSettleCount, 0);
  EXPECT_EQ(f.PostSettleWait, 1518);
  settle(1517);
  EXPECT_EQ(f.PostSettleWait, 1);
  settle(1);
  EXPECT_EQ(f.PostSettleWait, 0);
}

TEST_F(Settle, ANewChangeRestartsTheSettleAndFreezesARunningWait) {
  f.SentIRGainBit0 = 1;
  settle(100, 1);
  ASSERT_EQ(f.GainSettleCount, 155);
  f.SentIRGainBit1 = 1;
  settle(1, 101);
  EXPECT_EQ(f.GainSettleCount, 254);  // restarted
  settle(254, 102);
  ASSERT_EQ(f.PostSettleWait, 1518);
  settle(600, 1);
  ASSERT_EQ(f.PostSettleWait, 918);
  f.SentIRGainBit1 = 0;
  settle(200, 1);
  EXPECT_EQ(f.PostSettleWait, 918);  // frozen during the new settle
  settle(55, 1);
  EXPECT_EQ(f.PostSettleWait, 1518);  // then restarted at 1519
}

TEST_F(Settle, TheSentGainReachesEntryZero255SamplesLater) {
  f.RedGainHistory.fill(f.RedGainCal[3]);
  f.SentRedGainBit0 = f.SentRedGainBit1 = f.SentRedGainBit2 = 1;  // code 7 at index 0
  settle(1, 1);
  EXPECT_EQ(f.RedGainHistory[255], 100.0f);
  EXPECT_EQ(f.IRGainHistory[255], 207.0f);  // infrared code 0 at index 7
  settle(254, 2);
  EXPECT_EQ(f.RedGainHistory[0], 103.0f);
  settle(1, 256 % 217);
  EXPECT_EQ(f.RedGainHistory[0], 100.0f);
}

TEST_F(Settle, ARawSampleAtTheRailHoldsDetectionFor255GuardedSamples) {
  const struct {
    int32_t row;
    bool red, ir;
  } cases[] = {{RawRedDC, true, false}, {RawRedAC, true, false}, {RawIRAC, false, true}, {RawIRDC, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    f.BlockInput = core::Matrix<double>(8, 217, 0.0);
    f.RailHoldCount = 255;
    f.CLed3.setValue(!c.ir);
    f.CLed4.setValue(!c.red);
    f.IRBeatPhase = "Peak";
    f.IRPeakIndex = 12;
    f.RedValleyPeriod = 40;
    f.BlockInput(c.row, 5) = c.row == RawIRAC ? -4.95 : 4.95;
    EXPECT_FALSE(f.RailGuardStage(5));
    EXPECT_EQ(f.CLed4.value(), c.red);
    EXPECT_EQ(f.CLed3.value(), c.ir);
    EXPECT_EQ(f.IRBeatPhase, "Against Rail");
    EXPECT_EQ(f.RedBeatPhase, "Against Rail");
    EXPECT_EQ(f.IRPeakIndex, 0);
    EXPECT_EQ(f.RedValleyPeriod, 0);
    EXPECT_EQ(f.RedPeriodMismatch, 10.0f);
    for (int32_t k = 1; k < 255; ++k) ASSERT_FALSE(f.RailGuardStage(6)) << k;
    EXPECT_TRUE(f.RailGuardStage(6));
    EXPECT_EQ(f.CLed4.value(), c.red);  // lit until detection runs again
  }
  // Exactly 4.9 V is against the rail; just inside it is not.
  f.BlockInput = core::Matrix<double>(8, 217, 0.0);
  f.RailHoldCount = 255;
  f.BlockInput(RawRedDC, 0) = 4.8999;
  EXPECT_TRUE(f.RailGuardStage(0));
  f.BlockInput(RawRedDC, 0) = 4.9;
  EXPECT_FALSE(f.RailGuardStage(0));
}

TEST_F(HubTest, NoRailTestAndNoHoldCountWhileATransimpedanceWaitRuns) {
  f.transWait = 300;
  f.RailHoldCount = 100;
  run(block(217, [](int32_t row, int64_t) { return row == RawRedDC ? 4.95 : 0.0; }));
  EXPECT_EQ(f.RailHoldCount, 100);
  EXPECT_FALSE(f.CLed4.value());
  run(block(217, [](int32_t row, int64_t) { return row == RawRedDC ? 4.95 : 0.0; }));
  EXPECT_TRUE(f.CLed4.value());  // the wait ran out at sample 83 of this block
  EXPECT_EQ(f.RailHoldCount, 1);
}

}  // namespace
}  // namespace vantrel
