// Transimpedance step control: one-hot step switches, the goal and tolerances put back, the
// "Insufficient Light" advice by sensor, and the wrap from step 5 to step 1 at full drive.
#include <gtest/gtest.h>

#include "acquisition/CruiseRig.h"

namespace vantrel {
namespace {

using test::CruiseRig;

// Drives Transamp directly on a CruiseRig and checks what one call leaves behind: the step in
// currentgain, the switches, the step text, the goals, the tolerances and the visibility of
// Form19. Up and Down move the step, while another Direction value keeps it but still runs the
// rest. Going up from step 5 returns to step 1 and also sets the drives and the low code bits
// according to the chosen sensor.
struct AdviceCase {
  SensorType sensor;
  int16_t adviseAt;  // the step whose reaching shows "Insufficient Light"
};

// The two rat sensors get the advice one step later than the other five.
const AdviceCase kAdvice[] = {
    {SensorType::SmallCollar, 4}, {SensorType::SmallThroat, 4}, {SensorType::Thigh, 4}, {SensorType::Paw, 4},
    {SensorType::Foot, 4},        {SensorType::RatCollar, 5},   {SensorType::RatThroat, 5},
};

// Covers each sensor from steps 1 to 4. Advice belongs to one exact step: SmallCollar shows it
// going from 3 to 4, but not from 4 to 5.
TEST(Transamp, StepsUpThroughOneHotSwitchesAndAdvisesAtTheSensorsLastStep) {
  for (const AdviceCase& c : kAdvice)
    for (int16_t from : {1, 2, 3, 4}) {
      // A new rig for each pair, so that advice shown in one case cannot still be visible in the
      // next.
      CruiseRig r;
      r.g.SensorTypeFlags.choose(c.sensor);
      r.f.currentgain = float(from);
      // The red goal starts off its maximum and must return to RedDCGoalMax, while the IR goal of
      // 1.5 must stay; both tolerances go from -0.1 to 0.5.
      r.f.RedDCGoal = 0.8f;
      r.g.RedDCGoalMax = 2.0f;
      r.f.IRDCGoal = 1.5f;
      r.g.RedDCGoalTolerance = r.g.IRDCGoalTolerance = -0.1f;
      Direction up = Direction::Up;
      r.f.Transamp(up);
      const int16_t to = int16_t(from + 1);
      EXPECT_EQ(r.f.currentgain, float(to));
      EXPECT_EQ(r.switchedStep(), to) << "from " << from;
      EXPECT_EQ(r.f.Text3.text(), std::to_string(to));
      EXPECT_EQ(r.f.RedDCGoal, 2.0f);
      EXPECT_EQ(r.f.IRDCGoal, 1.5f);
      EXPECT_EQ(r.g.RedDCGoalTolerance, 0.5f);
      EXPECT_EQ(r.g.IRDCGoalTolerance, 0.5f);
      EXPECT_EQ(r.h.sys.Form19.visible(), to == c.adviseAt) << int(c.sensor) << " from " << from;
      EXPECT_EQ(r.f.transWait + r.f.RedCNTLTimer, 0) << "the callers set the waits";
    }
}

TEST(Transamp, NeverAdvisesOnceTheEngineWindowWasShown) {
  for (const AdviceCase& c : kAdvice) {
    CruiseRig r;
    r.g.EngineWindowShown = true;
    r.g.SensorTypeFlags.choose(c.sensor);
    // Low enough that the wrap would bring up the advice too, as the wrap cases do at 0.2 and
    // 0.29.
    r.f.RedDCMean = 0.1f;
    Direction up = Direction::Up;
    for (int k = 0; k < 5; ++k) r.f.Transamp(up);  // 1 to 5 and the wrap
    EXPECT_EQ(r.f.currentgain, 1.0f);
    EXPECT_FALSE(r.h.sys.Form19.visible());
  }
}

TEST(Transamp, AdviceAlreadyShownIsLeftAsItIs) {
  CruiseRig r;
  r.f.currentgain = 3.0f;
  Direction up = Direction::Up;
  r.f.Transamp(up);
  ASSERT_TRUE(r.h.sys.Form19.visible());
  const uint64_t fronts = r.h.sys.Form19.frontCount();
  // A value that is neither Up nor Down, which makes Transamp run again at step 4 without moving.
  auto keep = static_cast<Direction>(1);
  r.f.Transamp(keep);  // step 4 again
  EXPECT_EQ(r.h.sys.Form19.frontCount(), fronts);
  r.h.press(r.h.sys.Form19.Command1);  // "OK"
  EXPECT_FALSE(r.h.sys.Form19.visible());
  r.f.Transamp(keep);
  EXPECT_TRUE(r.h.sys.Form19.visible()) << "hidden advice comes back on the next call at that step";
}

// The third call finds step 1 already reached and must stay there: 3, 2, 1, 1.
TEST(Transamp, StepsDownAndStaysAtStepOne) {
  CruiseRig r;
  r.f.currentgain = 3.0f;
  Direction down = Direction::Down;
  r.f.Transamp(down);
  EXPECT_EQ(r.switchedStep(), 2);
  r.f.Transamp(down);
  r.f.Transamp(down);
  EXPECT_EQ(r.f.currentgain, 1.0f);
  EXPECT_EQ(r.switchedStep(), 1);
  EXPECT_TRUE(r.f.CToggleSwitch8.value());
  EXPECT_EQ(r.f.Text3.text(), "1");
}

// A call without a step change is not a no-op: goal and tolerance are rewritten, and step 3 must
// be the one switched on afterwards even though a switch was turned off by hand.
TEST(Transamp, AnyOtherDirectionKeepsTheStepButResetsGoalAndTolerances) {
  CruiseRig r;
  r.f.currentgain = 3.0f;
  r.f.CToggleSwitch6.setValue(false);
  r.f.RedDCGoal = 0.8f;
  r.g.RedDCGoalTolerance = -0.1f;
  auto other = static_cast<Direction>(1);
  r.f.Transamp(other);
  EXPECT_EQ(r.f.currentgain, 3.0f);
  EXPECT_EQ(r.switchedStep(), 3);
  EXPECT_EQ(r.f.RedDCGoal, 2.0f);
  EXPECT_EQ(r.g.RedDCGoalTolerance, 0.5f);
}

// redMean decides the advice (0.2 and 0.29 show it, 0.5 does not); the sensor decides whether the
// two low code bits end on or off.
struct WrapCase {
  SensorType sensor;
  float redMean;
  bool advice;
  bool lowBitsOn;
};

TEST(Transamp, WrapsFromStepFiveToOneAtFullDriveWithTheSensorsCodes) {
  const WrapCase cases[] = {
      {SensorType::Foot, 0.5f, false, false},
      {SensorType::Foot, 0.2f, true, false},
      {SensorType::Thigh, 0.5f, false, false},
      {SensorType::SmallCollar, 0.5f, false, true},
      {SensorType::RatThroat, 0.29f, true, true},
  };
  for (const WrapCase& c : cases) {
    CruiseRig r;
    r.g.SensorTypeFlags.choose(c.sensor);
    r.f.RedDCMean = c.redMean;
    r.f.currentgain = 5.0f;
    r.drives(0.3f, 0.1f);
    // The start codes are the opposite of the expected low bits. When they go on, 4 (100) becomes
    // 7 (111); when they go off, 3 (011) becomes 0 and 7 (111) becomes 4 (100). Bit 2 keeps its
    // value in each case.
    r.setCodes(c.lowBitsOn ? 4 : 3, c.lowBitsOn ? 4 : 7);  // bit 2 set apart from the low bits
    Direction up = Direction::Up;
    r.f.Transamp(up);
    EXPECT_EQ(r.f.currentgain, 1.0f);
    EXPECT_EQ(r.switchedStep(), 1);
    EXPECT_EQ(r.f.Text3.text(), "1");
    EXPECT_EQ(r.f.CSlider1.value(), 1.0f);
    EXPECT_EQ(r.f.CSlider2.value(), 1.0f);
    EXPECT_EQ(r.f.AnalogOut1.value(), 1.0);
    EXPECT_EQ(r.f.AnalogOut2.value(), 1.0);
    EXPECT_EQ(r.redCode(), c.lowBitsOn ? 7 : 0) << int(c.sensor);
    EXPECT_EQ(r.irCode(), c.lowBitsOn ? 7 : 4) << int(c.sensor);
    EXPECT_EQ(r.h.sys.Form19.visible(), c.advice) << int(c.sensor) << " mean " << c.redMean;
  }
}

// Codes 5 (101) and 2 (010) each have one low bit on and one off, so setting or clearing the pair
// would show. The step still wraps to 1.
TEST(Transamp, WithNoSensorChosenTheWrapLeavesTheCodes) {
  CruiseRig r;
  r.g.SensorTypeFlags = SensorTypeFlags{};
  r.f.currentgain = 5.0f;
  r.f.RedDCMean = 1.0f;
  r.setCodes(5, 2);
  Direction up = Direction::Up;
  r.f.Transamp(up);
  EXPECT_EQ(r.redCode(), 5);
  EXPECT_EQ(r.irCode(), 2);
  EXPECT_EQ(r.switchedStep(), 1);
}

}  // namespace
}  // namespace vantrel
