// The auto cycle: its start and interval check, when AutoMux moves on and to which subject, the
// time-out, "Skip Subject", and the view of the multiplexer window in both modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "monitor/Form28.h"
#include "monitor/Form30.h"
#include "monitor/Form4.h"
#include "shell/Form1.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

using test::Harness;

// Plays the auto cycle without waiting for a scan: the tests call Form1's AutoMux themselves and
// decide how much time has passed and with which code. Set-up leaves the multiplexer window
// (Form28) in auto mode; a test then ticks subjects, types an interval and presses CommandButton1
// before it feeds any steps. Two running sums in Globals, valid time and time-out, move the cycle
// on, and some tests set them directly to single out one rule. The current subject counts from 1,
// while the window's control arrays count from 0.
class AutoCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    h.sys.Form4.Show();
    mux.Show();
    h.press(mux.Command6);
  }
  void tick(std::initializer_list<int> subjects) {
    for (int n : subjects) mux.Check1(int16_t(n - 1)).setValue(vb::CheckBox::Checked);
  }
  // One call can stand for any length of time: step(180, 9) is three minutes without a valid
  // signal.
  void step(float seconds, int32_t code) { h.act([&] { h.sys.Form1.AutoMux(seconds, code); }); }

  Harness h{test::simulatedBoards()};
  Globals& g = h.sys.Globals;
  Form28& mux = h.sys.Form28;
  Form30& summary = h.sys.Form30;
};

TEST_F(AutoCycle, AutoModeShowsTheBoxesAndManualModeTheOptions) {
  EXPECT_EQ(mux.caption(), "Auto Cycle Multiplexer");
  EXPECT_TRUE(mux.Check1(0).visible());
  EXPECT_FALSE(mux.Option1(0).visible());
  EXPECT_TRUE(mux.Frame2.visible() && mux.CommandButton1.visible() && mux.Command4.visible() && mux.Command2.visible());
  EXPECT_FALSE(mux.Command6.visible());
  // Set by hand, since no cycle was started; otherwise the last check would pass without Command4
  // having cleared anything.
  g.AutoCycleActive = true;
  h.press(mux.Command4);
  EXPECT_EQ(mux.caption(), "Manual Multiplexer");
  EXPECT_TRUE(mux.Option1(15).visible());
  EXPECT_FALSE(mux.Check1(15).visible());
  EXPECT_FALSE(mux.Frame2.visible());
  EXPECT_FALSE(g.AutoCycleActive);
}

TEST_F(AutoCycle, TheIntervalMustLieBetweenFiveAndNineNineNineNine) {
  // One text that is no number and the nearest whole numbers outside the range. Each is put back
  // to 5 on yellow and starts nothing.
  for (const char* bad : {"abc", "4", "10000"}) {
    SCOPED_TRACE(bad);
    h.dialogs.clear();
    mux.Combo1.setText(bad);
    h.press(mux.CommandButton1);
    EXPECT_EQ(h.dialogs.messageTexts(), std::vector<std::string>{"Time Interval Constraint Invalid"});
    EXPECT_EQ(mux.Combo1.text(), "5");
    EXPECT_EQ(mux.Combo1.backColor(), vb::colors::Yellow);
    EXPECT_FALSE(g.AutoCycleActive);
    EXPECT_TRUE(mux.visible());
  }
  h.dialogs.clear();
  tick({7, 12});
  mux.Combo1.setText("9999");
  h.press(mux.CommandButton1);
  EXPECT_TRUE(h.dialogs.messages().empty());
  EXPECT_EQ(mux.Combo1.backColor(), vb::colors::WindowBackground);
  EXPECT_TRUE(g.AutoCycleActive);
  EXPECT_EQ(g.AutoCycleInterval, 9999.0f);
  EXPECT_EQ(g.CurrentSubject, 7);  // the lowest ticked subject
  EXPECT_TRUE(mux.visible());
}

TEST_F(AutoCycle, ValidTimeMovesToTheNextTickedSubjectAndWrapsToTheLowest) {
  tick({3, 7, 12});
  mux.Combo1.setText("5");
  h.press(mux.CommandButton1);
  ASSERT_EQ(g.CurrentSubject, 3);
  // Jumps to subject 7 by hand, which shows that the next subject is looked up from the current
  // one and not from a position in the cycle.
  h.act([&] { mux.Option1_Click(6); });  // on subject 7
  ASSERT_EQ(g.CurrentSubject, 7);
  step(2.5f, 0);
  EXPECT_EQ(g.CurrentSubject, 7);
  EXPECT_EQ(g.ValidTimeAccumulated, 2.5f);
  // 2.5 + 2.5 just reaches the interval of 5, and reaching it is enough to move on. The sum
  // restarts at 0 for the new subject.
  step(2.5f, 0);
  EXPECT_EQ(g.CurrentSubject, 12);
  EXPECT_EQ(g.ValidTimeAccumulated, 0.0f);
  // No ticked subject lies above 12, so the search wraps to 3.
  step(5, 0);
  EXPECT_EQ(g.CurrentSubject, 3);
  // A ticked subject's number stands at its own place, counted from 0, and an unticked one leaves
  // a 0 there.
  EXPECT_EQ(g.AutoCycleSubjects[2], 3);
  EXPECT_EQ(g.AutoCycleSubjects[6], 7);
  EXPECT_EQ(g.AutoCycleSubjects[0], 0);
  EXPECT_EQ(summary.Text10(11).foreColor(), vb::colors::ButtonText);
}

TEST_F(AutoCycle, OnlyTheChosenQuantitysCodesCount) {
  tick({1, 2});
  // Long enough that nothing moves on during the loops: valid time is reset before each code, and
  // the 36 steps of 1 s stay well under the 180 s time-out.
  mux.Combo1.setText("60");
  h.press(mux.CommandButton1);
  const struct {
    vb::OptionButton Form28::*option;
    std::vector<int32_t> valid;
  } quantities[] = {{&Form28::Option2, {0, 1, 2, 3}},
                    {&Form28::Option3, {0, 1, 3, 4, 5, 7}},
                    {&Form28::Option4, {0, 1, 4, 5}}};
  for (const auto& q : quantities) {
    (mux.*q.option).setValue(true);
    for (int32_t code = -1; code <= 10; ++code) {
      g.ValidTimeAccumulated = 0;
      step(1, code);
      const bool valid = std::find(q.valid.begin(), q.valid.end(), code) != q.valid.end();
      EXPECT_EQ(g.ValidTimeAccumulated, valid ? 1.0f : 0.0f) << "code " << code;
    }
  }
}

TEST_F(AutoCycle, TheTimeOutIsThreeIntervalsButAtLeastThirtySeconds) {
  summary.Check1.setValue(vb::CheckBox::Checked);
  tick({4, 9});
  // Three times 5 is only 15, so the floor of 30 applies; three times 60 gives 180.
  for (const auto& [interval, limit] : {std::pair<const char*, float>{"5", 30}, {"60", 180}}) {
    SCOPED_TRACE(interval);
    mux.Show();  // a subject switch hides it
    mux.Combo1.setText(interval);
    h.press(mux.CommandButton1);
    // Read after the press, because starting the cycle can itself change the subject.
    const int16_t before = g.CurrentSubject;
    // Standing exactly at the limit does not move on; it takes the further half second. Valid time
    // differs, as there reaching the interval is enough.
    step(limit, 9);  // no valid signal at all
    EXPECT_EQ(g.CurrentSubject, before);
    EXPECT_EQ(g.TimeoutAccumulated, limit);
    step(0.5f, 9);
    EXPECT_NE(g.CurrentSubject, before);
    EXPECT_EQ(g.TimeoutAccumulated, 0.0f);
  }
}

// From 5 the search wraps round to 5 again, and the switch still runs in full: the slider values
// are stored in row 5 and then restored. Without the storing step, the operator's settings would
// be lost at each interval.
TEST_F(AutoCycle, ASingleTickedSubjectIsSwitchedToItselfWithItsStateKept) {
  tick({5});
  mux.Combo1.setText("5");
  h.press(mux.CommandButton1);
  ASSERT_EQ(g.CurrentSubject, 5);
  h.sys.Form1.CSlider2.setValue(0.7f);
  h.sys.Form1.CSlider1.setValue(0.6f);
  step(5, 0);
  EXPECT_EQ(g.CurrentSubject, 5);
  EXPECT_EQ(g.SubjectSettings[5][11], 0.7f);
  EXPECT_EQ(g.SubjectSettings[5][12], 0.6f);
  EXPECT_TRUE(g.SubjectSettingsRestored);
  EXPECT_EQ(h.sys.Form1.CSlider2.value(), 0.7f);
}

TEST_F(AutoCycle, SkipSubjectAddsItsTenSecondsBeforeMovingOn) {
  summary.Check1.setValue(vb::CheckBox::Checked);
  tick({2, 6});
  mux.Combo1.setText("5");
  h.press(mux.CommandButton1);
  // Puts the sum 5 s short of the 30 s time-out for this interval; the ten added seconds bring it
  // to 35, and the move must set it back to 0.
  g.TimeoutAccumulated = 25;
  summary.Show();
  h.press(summary.Command2);
  EXPECT_EQ(g.CurrentSubject, 6);
  EXPECT_EQ(g.TimeoutAccumulated, 0.0f);
  EXPECT_FALSE(g.AdvanceSubject);
  // Outside a cycle it works all the same.
  h.press(mux.Command4);
  // Command4 has left auto mode, yet the skip still follows the ticked subjects: 6 is the highest,
  // so it wraps to 2.
  h.press(summary.Command2);
  EXPECT_EQ(g.CurrentSubject, 2);
}

TEST_F(AutoCycle, TheSummaryRowsTakeTheCustomIds) {
  mux.Text1(3).setText("cage 4 left");
  h.press(mux.Command2);
  EXPECT_TRUE(summary.visible());
  // Index 3 is the fourth subject. A row with no id typed keeps its numbered name, as row 0 shows.
  EXPECT_EQ(summary.Label3(3).caption(), "cage 4 left");
  EXPECT_EQ(summary.Label3(0).caption(), "Subject 1");
}

}  // namespace
}  // namespace vantrel
