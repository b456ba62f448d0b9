// LED drive control: the DC goal steps, the fast drive moves, the ordinary 0.025 V steps in
// single precision, the red fast ramp, the way to the next transimpedance step, and the gate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "acquisition/CruiseRig.h"

namespace vantrel {
namespace {

using test::CruiseRig;

// ---- adjustDCGoal ----

struct GoalCase {
  float from;
  Direction direction;
  float to;
};

// The grid runs 0.8, 1.0 and then by 0.5 V up to 4.0, so the lowest step is 0.2 V: 1.0 goes down
// to 0.8. At either end the goal stays, yet DCGoalAdjusted is still set.
TEST(AdjustDCGoal, StepsEachGoalOnItsGridAndAlwaysMarksTheGoalsAdjusted) {
  const GoalCase cases[] = {
      {0.8f, Direction::Up, 1.0f},   {1.0f, Direction::Up, 1.5f},   {3.5f, Direction::Up, 4.0f},
      {4.0f, Direction::Up, 4.0f},   {2.0f, Direction::Down, 1.5f}, {1.5f, Direction::Down, 1.0f},
      {1.0f, Direction::Down, 0.8f}, {0.8f, Direction::Down, 0.8f},
  };
  CruiseRig r;
  for (const GoalCase& c : cases)
    for (LedColor color : {LedColor::Red, LedColor::Infrared}) {
      const bool red = color == LedColor::Red;
      // No case begins or ends at 2.5, so a write to the wrong colour shows up in the check of the
      // other goal.
      r.f.RedDCGoal = r.f.IRDCGoal = 2.5f;
      (red ? r.f.RedDCGoal : r.f.IRDCGoal) = c.from;
      r.g.DCGoalAdjusted = false;
      Direction d = c.direction;
      r.f.adjustDCGoal(color, d);
      EXPECT_EQ(red ? r.f.RedDCGoal : r.f.IRDCGoal, c.to) << c.from << (red ? " red" : " ir");
      EXPECT_EQ(red ? r.f.IRDCGoal : r.f.RedDCGoal, 2.5f) << "the other colour's goal stays";
      EXPECT_TRUE(r.g.DCGoalAdjusted);
      // adjustDCGoal starts no wait itself; the 434-sample goal wait seen in the stage tests comes
      // from LedDriveStage.
      EXPECT_EQ(r.f.RedCNTLTimer + r.f.IRCNTLTimer + r.f.RedGoalTimer + r.f.IRGoalTimer, 0);
    }
}

TEST(AdjustDCGoal, AColourOtherThanRedOrInfraredChangesNoGoal) {
  CruiseRig r;
  auto other = static_cast<LedColor>(1);
  Direction up = Direction::Up;
  r.f.adjustDCGoal(other, up);
  // A step up from 2.0 would give 2.5, so an unchanged 2.0 shows that neither goal was stepped.
  EXPECT_EQ(r.f.RedDCGoal, 2.0f);
  EXPECT_EQ(r.f.IRDCGoal, 2.0f);
  EXPECT_TRUE(r.g.DCGoalAdjusted);
}

// ---- Speedy_Controler ----

struct SpeedyCase {
  float from;
  Direction direction;
  float to;
  bool acts;  // changes the drive, sets the wait and yields
};

// Up goes half the way to 1.0 (0.2 + 0.8 / 2 = 0.6); down halves and stops at 0.025 (0.04 would
// give 0.02). A drive at or beyond the end it moves towards is left alone, even at 1.025 or 0.01,
// and is not pulled back into the range.
TEST(SpeedyControler, MovesHalfwayUpOrHalvesDownWithinTheDriveRange) {
  const SpeedyCase cases[] = {
      {0.2f, Direction::Up, 0.6f, true},      {0.0f, Direction::Up, 0.5f, true},
      {0.99f, Direction::Up, 0.995f, true},   {1.0f, Direction::Up, 1.0f, false},
      {1.025f, Direction::Up, 1.025f, false}, {0.6f, Direction::Down, 0.3f, true},
      {0.04f, Direction::Down, 0.025f, true},  // clamped to the floor
      {0.025f, Direction::Down, 0.025f, false}, {0.01f, Direction::Down, 0.01f, false},
  };
  for (const SpeedyCase& c : cases)
    for (LedColor color : {LedColor::Red, LedColor::Infrared}) {
      // A fresh rig for each case, since the 434 left by an acting case would break the zero
      // expected of an idle one.
      CruiseRig r;
      const bool red = color == LedColor::Red;
      r.drives(red ? c.from : 0.5f, red ? 0.5f : c.from);
      Direction d = c.direction;
      const bool yielded = r.yields([&] { r.f.Speedy_Controler(color, d); });
      const std::string label = std::to_string(c.from) + (red ? " red" : " ir");
      EXPECT_FLOAT_EQ((red ? r.f.CSlider2 : r.f.CSlider1).value(), c.to) << label;
      EXPECT_EQ((red ? r.f.CSlider1 : r.f.CSlider2).value(), 0.5f) << label;
      EXPECT_EQ(red ? r.f.RedCNTLTimer : r.f.IRCNTLTimer, c.acts ? 434 : 0) << label;
      EXPECT_EQ(red ? r.f.IRCNTLTimer : r.f.RedCNTLTimer, 0) << label;
      EXPECT_EQ(yielded, c.acts) << label;
    }
}

// ---- The red and infrared DC loops ----

TEST(LedDriveStage, OrdinaryStepsUpEndJustAboveFullDriveInSinglePrecision) {
  // 0.025 is not exact in binary: forty-odd steps overshoot 1.0 by one step less a rounding.
  for (float start : {0.1f, 0.3f, 0.0f}) {
    CruiseRig r;
    r.block(0.5, 0.5);  // both far below the band at goal 2.0
    r.drives(start, start);
    int steps = 0;
    // The longest climb, from 0.0, takes 41 steps, so the bound of 60 ends the loop only when the
    // drive fails to reach full.
    for (int k = 0; k < 60 && r.f.CSlider2.value() < 1.0f; ++k) {
      const bool yielded = r.yields([&] { r.f.LedDriveStage(0); });
      EXPECT_TRUE(yielded);
      EXPECT_EQ(r.f.RedCNTLTimer, 434);
      EXPECT_EQ(r.f.IRCNTLTimer, 434);
      r.f.RedCNTLTimer = r.f.IRCNTLTimer = 0;
      ++steps;
    }
    // The drive is compared with 1.0 before a step, not after it: at about 0.9999996 it still
    // counts as below full, so one more 0.025 is added.
    EXPECT_NEAR(r.f.CSlider2.value(), 1.0249996f, 2e-7f) << start;
    EXPECT_NEAR(r.f.CSlider1.value(), 1.0249996f, 2e-7f) << start;
    EXPECT_NE(r.f.CSlider2.value(), 1.025f) << start;
    // That is 37 steps from 0.1, 29 from 0.3 and 41 from 0.0, the overshooting last step included.
    EXPECT_EQ(steps, int(std::lround((1.025 - start) / 0.025))) << start;
    EXPECT_EQ(r.m.Text2.text(), "Increasing Red Drive Voltage");
    EXPECT_EQ(r.m.Text3.text(), "Increasing IR Drive Voltage");

    // At full drive the goal comes down instead, once every 434 samples.
    r.f.LedDriveStage(0);
    EXPECT_NEAR(r.f.CSlider2.value(), 1.0249996f, 2e-7f);
    EXPECT_EQ(r.f.RedDCGoal, 1.5f);
    EXPECT_EQ(r.f.IRDCGoal, 1.5f);
    EXPECT_EQ(r.f.RedGoalTimer, 434);
    EXPECT_EQ(r.f.Text11.text(), "state 8");
    EXPECT_EQ(r.m.Text12.text(), "IR AC is happy");
    // 0.5 V is still under the new band's lower edge, 1.5 - 0.5 = 1.0, so the running goal wait is
    // what keeps the goal from stepping on to 1.0.
    r.f.LedDriveStage(0);
    EXPECT_EQ(r.f.RedDCGoal, 1.5f) << "the goal waits for its timer";
  }
}

TEST(LedDriveStage, ADriveJustBelowFullTakesAWholeStepAndThenStays) {
  CruiseRig r;
  r.block(0.5, 2.0);
  r.drives(0.99f, 0.5f);
  r.f.LedDriveStage(0);
  EXPECT_FLOAT_EQ(r.f.CSlider2.value(), 1.015f);
  // With the wait still running the drive would stay at any level, and the next check would say
  // nothing about full drive.
  r.f.RedCNTLTimer = 0;
  r.f.LedDriveStage(0);
  EXPECT_FLOAT_EQ(r.f.CSlider2.value(), 1.015f);
  EXPECT_EQ(r.f.RedDCGoal, 1.5f);
}

TEST(LedDriveStage, StepsDownAboveTheBandAndRaisesTheGoalAtTheFloor) {
  CruiseRig r;
  r.f.RedDCGoal = r.f.IRDCGoal = 1.0f;
  r.block(3.0, 3.0);  // above 1.0 + 0.5
  r.drives(0.1f, 0.1f);
  EXPECT_TRUE(r.yields([&] { r.f.LedDriveStage(0); }));
  EXPECT_FLOAT_EQ(r.f.CSlider2.value(), 0.075f);
  EXPECT_FLOAT_EQ(r.f.CSlider1.value(), 0.075f);
  EXPECT_EQ(r.m.Text3.text(), "Decreasing IR Drive Voltage");
  EXPECT_EQ(r.m.Text2.text(), "") << "the red step down names nothing";
  // Down to the floor, then the goals climb 0.5 V per goal wait up to their maximum of 2.0.
  for (int k = 0; k < 20; ++k) {
    r.f.RedCNTLTimer = r.f.IRCNTLTimer = r.f.RedGoalTimer = r.f.IRGoalTimer = 0;
    r.f.LedDriveStage(0);
  }
  // The steps of 0.025 accumulate float rounding, so the level at the floor is checked as a range
  // and not as one value.
  EXPECT_LE(r.f.CSlider2.value(), 0.025f);
  EXPECT_GE(r.f.CSlider2.value(), 0.0f);
  // At goal 2.0 the band ends at 2.5 V, still below the 3.0 V fed in, and adjustDCGoal's own grid
  // goes on to 4.0. The stage itself therefore has to stop the climb at the maximum.
  EXPECT_EQ(r.f.RedDCGoal, 2.0f);
  EXPECT_EQ(r.f.IRDCGoal, 2.0f);
  EXPECT_EQ(r.f.Text11.text(), "state 7");
  EXPECT_EQ(r.m.Text12.text(), "IR AC is happy");
  EXPECT_EQ(r.m.Text1.text(), "Too Much RED DC");
  EXPECT_EQ(r.m.Text4.text(), "Too Much IR DC");
}

// Both moves happen in one call: 0.6 / 2 = 0.3, then 0.3 - 0.025 = 0.275. The wait set by the
// halving does not hold back the ordinary step of the same sample.
TEST(LedDriveStage, AboveFourAndAHalfVoltsHalvesTheDriveAndStepsOnce) {
  CruiseRig r;
  r.block(4.8, 2.0);
  r.drives(0.6f, 0.5f);
  r.f.LedDriveStage(0);
  EXPECT_FLOAT_EQ(r.f.CSlider2.value(), 0.275f);
  EXPECT_EQ(r.f.RedCNTLTimer, 434);
  EXPECT_EQ(r.f.CSlider1.value(), 0.5f);
}

TEST(LedDriveStage, RedFastRampOnlyBeforeAnyResultOrGoalChange) {
  CruiseRig r;
  // Both flags must be false for the ramp; the end of this test sets DCGoalAdjusted alone and the
  // ramp is gone.
  r.f.firstcalcSpO2 = false;
  r.g.DCGoalAdjusted = false;
  r.f.RedDCMean = 0.1f;
  r.block(0.1, 2.0);
  r.drives(0.2f, 0.2f);
  r.f.LedDriveStage(0);
  EXPECT_FLOAT_EQ(r.f.CSlider2.value(), 0.625f);  // halfway to 1.0, then one step
  EXPECT_EQ(r.f.RedCNTLTimer, 434);
  EXPECT_EQ(r.f.CSlider1.value(), 0.2f) << "infrared in its band";

  // Infrared never ramps.
  r.block(2.0, 0.1);
  r.f.LedDriveStage(0);
  EXPECT_FLOAT_EQ(r.f.CSlider1.value(), 0.225f);

  // Once a goal of either colour was adjusted, red takes ordinary steps only.
  LedColor ir = LedColor::Infrared;
  Direction up = Direction::Up;
  r.f.adjustDCGoal(ir, up);
  // The ramp left 434 here, which would keep red from moving at all.
  r.f.RedCNTLTimer = 0;
  r.block(0.1, 2.0);
  r.drives(0.2f, 0.2f);
  r.f.LedDriveStage(0);
  EXPECT_FLOAT_EQ(r.f.CSlider2.value(), 0.225f);
}

// At full drive red cannot gain light from the LED, so a low mean raises the transimpedance step
// from 1 to 2. The goal then restarts at its maximum, because the old low goal belonged to the old
// step.
TEST(LedDriveStage, RedAtLowestGoalWithTooLittleLightStepsTheTransimpedance) {
  CruiseRig r;
  r.g.RedDCGoalMax = 2.0f;
  r.f.RedDCGoal = r.f.IRDCGoal = 1.0f;
  r.f.RedDCMean = 0.05f;  // below MinRedDCMean 0.1
  r.block(0.05, 0.05);
  r.drives(1.0f, 1.0f);
  r.f.LedDriveStage(0);
  EXPECT_EQ(r.f.currentgain, 2.0f);
  EXPECT_TRUE(r.f.CToggleSwitch7.value());
  // Six blocks of 217 samples, three times the wait after a drive step.
  EXPECT_EQ(r.f.RedCNTLTimer, 1302);
  EXPECT_EQ(r.f.RedDCGoal, 2.0f) << "back to the maximum";
  EXPECT_EQ(r.m.Text1.text(), "Not Enough RED DC");
  // Infrared in the same situation only says so.
  EXPECT_EQ(r.f.IRDCGoal, 0.8f);
  EXPECT_EQ(r.m.Text4.text(), "Not Enough IR DC");
  EXPECT_EQ(r.f.IRCNTLTimer, 0);
}

// The mean of 0.15 is above the 0.1 minimum, so the step stays. With the drive full and the goal
// at its lowest, nothing changes and no wait starts.
TEST(LedDriveStage, RedAtLowestGoalWithEnoughMeanKeepsTheStep) {
  CruiseRig r;
  r.f.RedDCGoal = 0.8f;
  r.f.RedDCMean = 0.15f;
  r.block(0.15, 2.0);
  r.drives(1.0f, 0.5f);
  r.f.LedDriveStage(0);
  EXPECT_EQ(r.f.currentgain, 1.0f);
  EXPECT_EQ(r.f.RedDCGoal, 0.8f);
  EXPECT_EQ(r.f.RedCNTLTimer, 0);
}

struct EdgeCase {
  double dc;
  float goal, tolerance;
  const char* text;  // the red status, "" for none
  float drive;       // after the sample, from 0.5
};

TEST(LedDriveStage, TheBandExcludesBothEdges) {
  const EdgeCase cases[] = {
      {1.5, 2.0f, 0.5f, "", 0.5f},                 // on goal - 0.5
      {2.5, 2.0f, 0.5f, "", 0.5f},                 // on goal + tolerance
      {2.2, 2.0f, 0.5f, "RED DC is happy", 0.5f},  // inside, below 2.5 V: no rail check
      {1.95, 2.0f, -0.1f, "", 0.475f},             // the whole band below the goal: above it
      {1.45, 2.0f, 0.5f, "", 0.525f},
  };
  for (const EdgeCase& c : cases) {
    CruiseRig r;
    r.f.RedDCGoal = c.goal;
    // The tolerance moves the upper edge alone; the lower one stays 0.5 below the goal. At -0.1
    // the upper edge is 1.9, so 1.95 counts as too much light and the drive steps down.
    r.g.RedDCGoalTolerance = c.tolerance;
    r.block(c.dc, 2.0);
    r.drives(0.5f, 0.5f);
    r.f.LedDriveStage(0);
    EXPECT_EQ(r.m.Text1.text(), c.text) << c.dc;
    EXPECT_FLOAT_EQ(r.f.CSlider2.value(), c.drive) << c.dc;
  }
}

// A single sample left on the red wait is enough to hold red, while infrared, with its own wait at
// 0, steps in the same call.
TEST(LedDriveStage, WaitsForTheChannelsOwnControlTimer) {
  CruiseRig r;
  r.block(0.5, 0.5);
  r.drives(0.5f, 0.5f);
  r.f.RedCNTLTimer = 1;
  r.f.LedDriveStage(0);
  EXPECT_EQ(r.f.CSlider2.value(), 0.5f);
  EXPECT_FLOAT_EQ(r.f.CSlider1.value(), 0.525f);
}

TEST(LedDriveStage, ClosedGateLeavesDrivesAndGoalsButShowsMotion) {
  struct GateCase {
    bool cruise, redMotion, irMotion;
  };
  // Cruise Control off closes the gate, and so does motion on either channel, which then holds
  // both drives.
  for (GateCase c : {GateCase{false, false, false}, GateCase{true, true, false}, GateCase{true, false, true}}) {
    CruiseRig r;
    r.h.sys.Form4.Check9.setValue(c.cruise ? vb::CheckBox::Checked : vb::CheckBox::Unchecked);
    r.f.redDCMotion = c.redMotion;
    r.f.IRDCMotion = c.irMotion;
    // Red would step up and infrared, above 4.5 V, would be halved, so unchanged drives show that
    // the gate also covers the fast moves.
    r.block(0.5, 4.8);
    r.drives(0.5f, 0.5f);
    r.f.LedDriveStage(0);
    EXPECT_EQ(r.g.MotionShown, c.redMotion || c.irMotion);
    EXPECT_EQ(r.f.CSlider2.value(), 0.5f);
    EXPECT_EQ(r.f.CSlider1.value(), 0.5f);
    EXPECT_EQ(r.f.RedCNTLTimer + r.f.IRCNTLTimer, 0);
  }
  CruiseRig r;
  r.f.redDCMotion = true;
  r.f.LedDriveStage(0);
  r.f.redDCMotion = false;
  r.f.LedDriveStage(0);
  EXPECT_FALSE(r.g.MotionShown) << "written afresh every sample";
}

TEST(LedDriveStage, ASwitchOffDuringItsYieldIsSeenFromTheNextSampleOn) {
  // Through the hub: the infrared DC falls below its band at sample 100, so the infrared drive
  // steps there and yields, and the operator switches Cruise Control off meanwhile. The gain
  // stage of that sample still runs: it tracks the red valley and, seeing the drive's wait,
  // idles both cycles. From sample 101 on neither stage runs.
  CruiseRig r;
  constexpr int32_t kStep = 100, kLength = 217;
  core::Matrix<double> b(8, kLength);
  for (int32_t i = 0; i < kLength; ++i)
    for (int32_t raw = 0; raw < 4; ++raw) {
      const double v[] = {0.0, i < kStep ? 1.0 : -1.0, i < kStep ? 2.0 : 1.0, 2.0};  // IR AC, red AC, IR DC, red DC
      b(raw, i) = b(raw + 4, i) = v[raw];
    }
  r.drives(0.5f, 0.5f);
  float driveAtSwitchOff = -1;
  r.h.loop.post([&] {
    driveAtSwitchOff = r.f.CSlider1.value();
    r.h.sys.Form4.Check9.setValue(vb::CheckBox::Unchecked);
  });
  r.f.User1.deliver("InputX", b);
  EXPECT_FLOAT_EQ(driveAtSwitchOff, 0.525f) << "switched off in the drive step's yield";
  EXPECT_FLOAT_EQ(r.f.CSlider1.value(), 0.525f);
  EXPECT_EQ(r.f.RedACValley, -1.0f);
  EXPECT_EQ(r.f.RedACPhase, AcPhase::Idle);
}

TEST(LedDriveStage, NewDriveReachesItsOutputThroughTheWiring) {
  CruiseRig r;
  r.block(0.5, 2.0);
  r.drives(0.5f, 0.5f);
  r.f.LedDriveStage(0);
  // The test writes the slider and runs the stage but does not touch the output, so 0.525 can
  // reach it only by the slider's wiring.
  EXPECT_FLOAT_EQ(float(r.f.AnalogOut1.value()), 0.525f);
}

}  // namespace
}  // namespace vantrel
