// Amplifier gain-code control: the peak and valley tracker, the evaluation on the rise out of a
// valley, the code table in both directions, the handling at the ends of the code range, and
// the waits that idle both channels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acquisition/CruiseRig.h"

namespace vantrel {
namespace {

using test::CruiseRig;

// A rig whose AC levels are fixed: above 0.04 V is a peak, below -0.04 V a valley.
struct GainRig : CruiseRig {
  // The base rig has already run out every wait and switched Cruise Control on. Code 3 leaves room
  // to step in either direction, so a missing step and a wrong step can both be seen.
  GainRig() {
    f.RedPeakLevel = f.IRPeakLevel = 0.04f;
    f.RedValleyLevel = f.IRValleyLevel = -0.04f;
    f.RedBig = f.RedSmall = f.IRBig = f.IRSmall = false;
    setCodes(3, 3);
    drives(0.5f, 0.5f);
  }
  // Feeds one AC cycle on the chosen channel(s): a peak, a valley, and the rise to the middle.
  // Returns whether any sample's stage yielded.
  bool cycle(double peak, double valley, bool red = true, bool ir = false, double redDC = 2.0) {
    // The closing 0.0 lies between the two levels, so it is the rise on which the stage evaluates
    // the swing. A channel that is not chosen stays at 0.0 throughout and never leaves the middle
    // band. Writing from sample 0 makes each call start like a new block, with the phase
    // restarted.
    const double values[] = {peak, valley, 0.0};
    bool yielded = false;
    for (int k = 0; k < 3; ++k) {
      sample(k, redDC, 2.0, red ? values[k] : 0.0, ir ? values[k] : 0.0);
      // The compound assignment runs the stage for every sample. A short-circuiting "or" would
      // skip the remaining samples after the first yield and leave the cycle incomplete.
      yielded |= yields([&] { f.GainCodeStage(k); });
    }
    return yielded;
  }
};

// A higher code means less gain, so a swing that is too large counts the code up towards 7 and one
// that is too small counts it down towards 0. Each start code gets a new rig, because the wait set
// by a step would block the next evaluation.
TEST(GainCodeStage, StepsOneCodePerCycleInBothDirections) {
  for (int16_t code = 0; code <= 7; ++code) {
    {
      GainRig r;  // too large: 8 V peak to peak against a limit of 3
      r.setCodes(code, code);
      const bool yielded = r.cycle(4.0, -4.0, true, true);
      if (code < 7) {
        EXPECT_EQ(r.redCode(), code + 1);
        EXPECT_EQ(r.irCode(), code + 1);
        EXPECT_EQ(r.m.Text2.text(), "Decreasing Red Gain");
        EXPECT_EQ(r.m.Text3.text(), "Decreasing IR Gain");
        // With one count-down per sample, 1302 is six blocks of 217 samples during which neither
        // channel is evaluated again.
        EXPECT_EQ(r.f.RedGainwait, 1302);
        EXPECT_EQ(r.f.IRGainwait, 1302);
        EXPECT_TRUE(yielded);
      } else {
        EXPECT_EQ(r.redCode(), 7);
        EXPECT_EQ(r.f.RedGainwait, 0);
      }
      // The measured swing, 4.0 - (-4.0) = 8.0, outlives the evaluation while the peak behind it
      // is cleared, so the next cycle starts from fresh extremes. Both hold at code 7 too, where
      // no step is possible.
      EXPECT_FLOAT_EQ(r.f.RedACPtoP, 8.0f);
      EXPECT_EQ(r.f.RedACPeak, 0.0f) << "reset after the evaluation";
    }
    {
      GainRig r;  // too small: 0.2 V peak to peak
      r.setCodes(code, code);
      r.cycle(0.1, -0.1, true, true);
      if (code > 0) {
        EXPECT_EQ(r.redCode(), code - 1);
        EXPECT_EQ(r.irCode(), code - 1);
        EXPECT_EQ(r.m.Text2.text(), "Increasing Red Gain");
        EXPECT_EQ(r.m.Text3.text(), "Increasing IR Gain");
      } else {
        EXPECT_EQ(r.redCode(), 0);
      }
      EXPECT_FLOAT_EQ(r.f.IRACPtoP, 0.2f);
    }
  }
}

struct SwingCase {
  double peak, valley;
  bool big, small;
  int16_t codeAfter;  // from 3
};

TEST(GainCodeStage, JudgesTheSwingAndTheBlockRangeFlags) {
  // Both limits are strict. 1.5 + 1.5 gives 3.0 and 0.25 + 0.25 gives 0.5, values that binary
  // floating point holds exactly, so rounding cannot tip the two boundary cases.
  const SwingCase cases[] = {
      {1.5, -1.5, false, false, 3},  // exactly ACUpperLimit: not too large
      {0.25, -0.25, false, false, 3},  // exactly 0.5: not too small
      {1.0, -1.0, false, false, 3},
      {0.2, 0.05, false, false, 3},   // peak only, never crossed zero... and no valley phase
      {1.0, -1.0, true, false, 4},    // the block's range was too big
      {1.0, -1.0, false, true, 2},    // the block's range was too small
      {0.2, -0.2, true, false, 4},    // big wins over a small swing
  };
  for (const SwingCase& c : cases) {
    GainRig r;
    r.f.RedBig = c.big;
    r.f.RedSmall = c.small;
    r.cycle(c.peak, c.valley);
    EXPECT_EQ(r.redCode(), c.codeAfter) << c.peak << " " << c.valley;
    // A step consumes both range flags, including the one that did not cause it. Rows that stay at
    // code 3 make no claim about the flags.
    if (c.codeAfter != 3) {
      EXPECT_FALSE(r.f.RedBig);
      EXPECT_FALSE(r.f.RedSmall);
    }
  }
}

// The valley level is raised above zero so that 0.05 counts as a valley and 0.2 as the rise out of
// it. The difference of 0.35 would be below the 0.5 limit, yet the code stays at 3 and the preset
// 1.25 survives, because the valley is not negative.
TEST(GainCodeStage, ASwingThatDoesNotCrossZeroLeavesThePeakToPeakAndIsNotTooSmall) {
  GainRig r;
  r.f.RedValleyLevel = 0.1f;
  r.f.RedPeakLevel = 0.3f;
  r.f.RedACPtoP = 1.25f;
  const double values[] = {0.4, 0.05, 0.2};
  for (int k = 0; k < 3; ++k) {
    r.sample(k, 2.0, 2.0, values[k]);
    r.f.GainCodeStage(k);
  }
  EXPECT_EQ(r.f.RedACPtoP, 1.25f);
  EXPECT_EQ(r.redCode(), 3);
}

TEST(GainCodeStage, OnlyTheRiseOutOfAValleyIsEvaluated) {
  GainRig r;
  // Valley straight into a peak changes the phase without an evaluation.
  const double values[] = {-4.0, 4.0, 0.0, 4.0, -4.0};
  // The 0.0 in the middle comes out of a peak, not a valley, so it triggers nothing. The row ends
  // in a valley, and the extra sample after the loop supplies the one rise that counts: 8 V
  // against a limit of 3 takes the code from 3 to 4.
  for (int k = 0; k < 5; ++k) {
    r.sample(k, 2.0, 2.0, values[k]);
    r.f.GainCodeStage(k);
  }
  EXPECT_EQ(r.redCode(), 3);
  EXPECT_EQ(r.f.RedACPhase, AcPhase::Valley);
  EXPECT_FLOAT_EQ(r.f.RedACPeak, 4.0f) << "the peak still counts";
  r.sample(5, 2.0, 2.0, 0.0);
  r.f.GainCodeStage(5);
  EXPECT_EQ(r.redCode(), 4);
  EXPECT_EQ(r.f.RedACPhase, AcPhase::Idle);
}

TEST(GainCodeStage, AValleyAtTheEndOfABlockIsNotEvaluatedInTheNext) {
  for (bool gateOpenAtStart : {true, false}) {
    GainRig r;
    r.sample(0, 2.0, 2.0, 4.0, 4.0);
    r.f.GainCodeStage(0);
    r.sample(216, 2.0, 2.0, -4.0, -4.0);
    r.f.GainCodeStage(216);
    ASSERT_EQ(r.f.RedACPhase, AcPhase::Valley);
    // With the gate closed for sample 0, the phase must still restart there. Otherwise sample 1,
    // the first with the gate open again, would pass for the rise out of the old valley and step
    // the code to 4.
    if (!gateOpenAtStart) r.h.sys.Form4.Check9.setValue(vb::CheckBox::Unchecked);
    r.block(2.0, 2.0);  // the next block: middle-band samples from its start
    r.f.GainCodeStage(0);
    r.h.sys.Form4.Check9.setValue(vb::CheckBox::Checked);
    r.f.GainCodeStage(1);
    EXPECT_EQ(r.redCode(), 3) << gateOpenAtStart;
    EXPECT_EQ(r.irCode(), 3) << gateOpenAtStart;
    EXPECT_FLOAT_EQ(r.f.RedACPeak, 4.0f) << "the values carry over, only the phase restarts";
  }
}

// The stage is called without the hub's count-down, so the wait of 5 holds for all three samples.
TEST(GainCodeStage, ARunningWaitOnOneChannelIdlesBothPhases) {
  for (bool redWaits : {true, false}) {
    GainRig r;
    (redWaits ? r.f.RedGainwait : r.f.IRGainwait) = 5;
    r.f.IRACPeak = 3.0f;
    r.f.RedACPeak = 3.0f;
    // The other channel sees a full cycle but is never evaluated.
    const double values[] = {4.0, -4.0, 0.0};
    for (int k = 0; k < 3; ++k) {
      r.sample(k, 2.0, 2.0, redWaits ? 0.0 : values[k], redWaits ? values[k] : 0.0);
      r.f.GainCodeStage(k);
      EXPECT_EQ(redWaits ? r.f.RedACPhase : r.f.IRACPhase, AcPhase::Idle);
      // This is checked only when infrared waits: red has by then tracked the sample, and the
      // infrared wait sets its phase back to Idle within the same call.
      if (!redWaits) {
        EXPECT_EQ(r.f.RedACPhase, AcPhase::Idle) << "wiped after red tracked";
      }
    }
    EXPECT_EQ(r.redCode(), 3);
    EXPECT_EQ(r.irCode(), 3);
    EXPECT_EQ(redWaits ? r.f.RedACPeak : r.f.IRACPeak, 0.0f) << "the waiting channel is cleared";
    // Tracking of the extremes goes on in the channel that does not wait: its peak rises from the
    // preset 3.0 to 4.0, although its phase never gets as far as an evaluation.
    EXPECT_FLOAT_EQ(redWaits ? r.f.IRACPeak : r.f.RedACPeak, 4.0f) << "the other keeps its values";
  }
}

// Each wait is tried alone. The 8 V cycle on both channels would otherwise move both codes to 4.
TEST(GainCodeStage, TransimpedanceAndDriveWaitsIdleTheChannelsToo) {
  for (int which = 0; which < 3; ++which) {
    GainRig r;
    int16_t* w[] = {&r.f.transWait, &r.f.RedCNTLTimer, &r.f.IRCNTLTimer};
    *w[which] = 3;
    r.cycle(4.0, -4.0, true, true);
    EXPECT_EQ(r.redCode(), 3) << which;
    EXPECT_EQ(r.irCode(), 3) << which;
  }
}

TEST(GainCodeStage, ClosedGateNeitherTracksNorResets) {
  // Both stages as the hub runs them: the gain stage behind the LED stage's gate (both DC levels
  // in the band, so the LED stage itself does nothing).
  GainRig r;
  auto stages = [&r](int32_t k) {
    if (r.f.LedDriveStage(k)) r.f.GainCodeStage(k);
  };
  r.sample(0, 2.0, 2.0, 4.0);
  stages(0);
  r.sample(1, 2.0, 2.0, -4.0);
  stages(1);
  r.h.sys.Form4.Check9.setValue(vb::CheckBox::Unchecked);
  r.sample(2, 2.0, 2.0, 0.0);
  stages(2);
  EXPECT_EQ(r.redCode(), 3);
  EXPECT_EQ(r.f.RedACPhase, AcPhase::Valley);
  r.h.sys.Form4.Check9.setValue(vb::CheckBox::Checked);
  stages(2);
  EXPECT_EQ(r.redCode(), 4) << "the cycle recorded before the gate closed still counts";
}

// ---- The ends of the code range ----

struct LowEndCase {
  float currentgain;
  float stepAfter;
  const char* message;  // Form3.Text10
  int16_t transWait;
};

// At code 7 the amplifier gain cannot go lower, so the transimpedance step moves instead. The DC
// is judged by the block mean of 3.0; the DC samples stay at 2.0, inside the band. The text
// appears when step 1 is the result, and at step 1 nothing moves, so no wait starts.
TEST(GainCodeStage, RedTooLargeAtLowestGainWithTooMuchDcStepsTheTransimpedanceDown) {
  const LowEndCase cases[] = {
      {3.0f, 2.0f, "", 868},
      {2.0f, 1.0f, "Too Much AC and DC", 868},
      {1.0f, 1.0f, "Too Much AC and DC", 0},
  };
  for (const LowEndCase& c : cases) {
    GainRig r;
    r.setCodes(7, 3);
    r.f.currentgain = c.currentgain;
    r.f.RedDCMean = 3.0f;  // above 2.0 + 0.5
    r.drives(0.025f, 0.5f);
    r.cycle(4.0, -4.0);
    EXPECT_EQ(r.f.currentgain, c.stepAfter) << c.currentgain;
    EXPECT_EQ(r.switchedStep(), int16_t(c.stepAfter)) << c.currentgain;
    EXPECT_EQ(r.m.Text10.text(), c.message) << c.currentgain;
    EXPECT_EQ(r.f.transWait, c.transWait) << c.currentgain;
    EXPECT_EQ(r.f.Text11.text(), "state 1");
    EXPECT_EQ(r.redCode(), 7);
    EXPECT_EQ(r.f.RedGainwait, 0);
  }
}

// The block mean decides here as well: 1.2 is inside the band while the fed DC samples of 2.0 are
// outside it. With no transimpedance step left below 1, the goal gives way.
TEST(GainCodeStage, RedTooLargeAtLowestGainInsideTheBandLowersTheGoal) {
  GainRig r;
  r.setCodes(7, 3);
  r.f.currentgain = 1.0f;
  r.f.RedDCGoal = 1.0f;
  r.f.RedDCMean = 1.2f;  // inside (0.5, 1.5)
  r.drives(0.4f, 0.5f);
  r.cycle(4.0, -4.0);
  EXPECT_EQ(r.m.Text10.text(), "Too Much AC");
  EXPECT_EQ(r.f.Text11.text(), "state 5");
  // The goal stops at its floor of 0.8 instead of falling by the usual 0.5. The negative tolerance
  // then puts the edge at goal plus tolerance at 0.7, below the goal itself.
  EXPECT_EQ(r.f.RedDCGoal, 0.8f);
  EXPECT_EQ(r.g.RedDCGoalTolerance, -0.1f);
  EXPECT_TRUE(r.g.DCGoalAdjusted);
}

TEST(GainCodeStage, RedTooLargeAtLowestGainInsideTheBandAboveStepOneStepsDown) {
  GainRig r;
  r.setCodes(7, 3);
  r.f.currentgain = 3.0f;
  r.f.RedDCMean = 2.0f;  // inside (1.5, 2.5), half of it above 0.2
  r.drives(0.4f, 0.5f);
  r.cycle(4.0, -4.0);
  EXPECT_EQ(r.f.currentgain, 2.0f);
  EXPECT_EQ(r.f.transWait, 868);
  EXPECT_EQ(r.m.Text10.text(), "");
  EXPECT_EQ(r.f.RedDCGoal, 1.5f) << "back to the maximum 2.0 and one step down";
  EXPECT_EQ(r.g.RedDCGoalTolerance, 0.5f);
}

// The mean and the DC samples are both set to 0.5 so that either reading is below the band. Going
// up from step 5 wraps to 1, and that wrap also starts the wait and changes the red code from 0 to
// 3.
TEST(GainCodeStage, RedTooSmallAtHighestGainAtFullDriveStepsTheTransimpedanceUp) {
  for (float from : {1.0f, 4.0f, 5.0f}) {
    GainRig r;
    r.setCodes(0, 3);
    r.f.currentgain = from;
    r.f.RedDCMean = 0.5f;  // below 2.0 - 0.5
    r.drives(1.0f, 0.5f);
    r.cycle(0.1, -0.1, true, false, 0.5);
    const float to = from == 5.0f ? 1.0f : from + 1.0f;
    EXPECT_EQ(r.f.currentgain, to) << from;
    EXPECT_EQ(r.f.transWait, 868);
    EXPECT_EQ(r.m.Text10.text(), to == 5.0f ? "Not Enough AC and DC" : "") << from;
    EXPECT_EQ(r.redCode(), from == 5.0f ? 3 : 0) << "the wrap presets the collar sensor's low bits";
  }
}

TEST(GainCodeStage, RedTooSmallAtHighestGainInsideTheBandRaisesTheGoal) {
  GainRig r;
  r.setCodes(0, 3);
  r.f.RedDCGoal = 1.5f;
  r.drives(0.6f, 0.5f);
  r.cycle(0.1, -0.1);  // the red DC sample 2.0 lies on the edge of (1.0, 2.0)
  EXPECT_EQ(r.f.RedDCGoal, 1.5f) << "a DC sample on the band's edge is not inside";
  r.f.RedDCGoal = 1.5f;
  // The wider tolerance makes the band 0.5 to 2.5, which now holds the DC sample of 2.0. The
  // second cycle can be evaluated because the first one started no wait. The goal then rises by
  // 0.5 to its maximum.
  r.g.RedDCGoalTolerance = 1.0f;
  r.cycle(0.1, -0.1);
  EXPECT_EQ(r.f.Text11.text(), "state 6");
  EXPECT_EQ(r.f.RedDCGoal, 2.0f);
  EXPECT_EQ(r.m.Text10.text(), "Not Enough AC");
  EXPECT_EQ(r.f.currentgain, 1.0f);
}

// With goal 1.5 and tolerance 0.5 the band is 1.0 to 2.0, so 3.0, 0.5 and 1.5 lie above, below and
// inside it. The DC sample selects only the text, as the mean stays at 2.0; the direction of the
// goal follows from the code. Starting at step 2 leaves room both ways, so an unwanted
// transimpedance step would show.
TEST(GainCodeStage, InfraredAtTheEndsOnlyMovesItsGoalAndSaysWhy) {
  struct Case {
    int16_t code;
    double dc;
    const char* text12;
    float goalAfter;  // from 1.5, maximum 2.0
  };
  const Case cases[] = {
      {7, 3.0, "Too Much AC and DC", 1.0f},          {7, 0.5, "Not Enough DC too Much AC", 1.0f},
      {7, 1.5, "IR Signal Can't be Obtained", 1.0f}, {0, 3.0, "Too Much DC not Enough AC", 2.0f},
      {0, 0.5, "Not Enough AC and DC", 2.0f},        {0, 1.5, "IR Signal Can't be Obtained", 2.0f},
  };
  for (const Case& c : cases) {
    GainRig r;
    r.setCodes(3, c.code);
    r.f.IRDCGoal = 1.5f;
    r.f.currentgain = 2.0f;
    const double values[] = {c.code == 7 ? 4.0 : 0.1, c.code == 7 ? -4.0 : -0.1, 0.0};
    for (int k = 0; k < 3; ++k) {
      r.sample(k, 2.0, c.dc, 0.0, values[k]);
      r.f.GainCodeStage(k);
    }
    EXPECT_EQ(r.m.Text12.text(), c.text12) << c.code << " " << c.dc;
    EXPECT_EQ(r.f.IRDCGoal, c.goalAfter) << c.code << " " << c.dc;
    EXPECT_EQ(r.m.Text10.text(), c.goalAfter == 2.0f ? "Not Enough AC" : "");
    EXPECT_EQ(r.f.currentgain, 2.0f) << "infrared never steps the transimpedance";
    EXPECT_EQ(r.f.Text11.text(), "");
  }
}

// The infrared goal has the same floor as the red one: from 1.0 it goes to 0.8, not 0.5, and the
// tolerance turns negative with it.
TEST(GainCodeStage, InfraredAtLowestGoalPutsItsBandBelowTheGoal) {
  GainRig r;
  r.setCodes(3, 7);
  r.f.IRDCGoal = 1.0f;
  const double values[] = {4.0, -4.0, 0.0};
  for (int k = 0; k < 3; ++k) {
    r.sample(k, 2.0, 1.2, 0.0, values[k]);
    r.f.GainCodeStage(k);
  }
  EXPECT_EQ(r.f.IRDCGoal, 0.8f);
  EXPECT_EQ(r.g.IRDCGoalTolerance, -0.1f);
}

}  // namespace
}  // namespace vantrel
