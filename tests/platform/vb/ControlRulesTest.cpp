// The rules the system's code relies on: Click on a changed value only, option groups by
// container, the operator blocked by a disabled or hidden control while code is not.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "VbTestRig.h"

namespace {

using Log = std::vector<std::string>;
using vbtest::Shown;

TEST(VbCheckBox, ClickRunsOnlyWhenTheValueChanges) {
  struct Case {
    int16_t start, set;
    bool clicks;
  };
  // Covers the three values 0, 1 and 2 (grayed). Going from grayed to checked is a change like any
  // other and clicks.
  const Case cases[] = {{0, 1, true}, {1, 1, false}, {1, 0, true}, {0, 0, false},
                        {0, 2, true}, {2, 2, false}, {2, 1, true}};
  for (const Case& c : cases) {
    Shown s;
    s.form.Check1.setValue(c.start);
    // Drops the Click that reaching the start value may have run, so the log below holds only the
    // step under test.
    s.takeLog();
    s.form.Check1.setValue(c.set);
    EXPECT_EQ(s.form.Check1.value(), c.set);
    EXPECT_EQ(s.takeLog(), c.clicks ? Log{"Check1_Click"} : Log{}) << c.start << " -> " << c.set;
  }
}

TEST(VbCheckBox, OperatorClickTogglesAndGrayedGoesToUnchecked) {
  // The operator can never reach grayed: both 1 and 2 go to 0, and only 0 goes to 1.
  const std::pair<int16_t, int16_t> cases[] = {{0, 1}, {1, 0}, {2, 0}};
  for (auto [start, after] : cases) {
    Shown s;
    s.form.Check1.setValue(start);
    s.takeLog();
    s.form.Check1.userClick();
    EXPECT_EQ(s.form.Check1.value(), after) << start;
    EXPECT_EQ(s.takeLog(), Log{"Check1_Click"}) << start;
  }
}

TEST(VbCheckBox, RefusesAValueOutsideTheThree) {
  Shown s;
  s.form.Check1.setValue(1);
  s.takeLog();
  EXPECT_THROW(s.form.Check1.setValue(3), std::invalid_argument);
  EXPECT_THROW(s.form.Check1.setValue(-1), std::invalid_argument);
  // The value is checked before anything is stored, so a refused call keeps the old value and runs
  // no Click.
  EXPECT_EQ(s.form.Check1.value(), 1);
  EXPECT_TRUE(s.takeLog().empty());
}

TEST(VbOptionGroups, SettingOneClearsItsSiblingsWithoutTheirClick) {
  // By code and by the operator alike.
  const std::function<void(vb::OptionButton&)> ways[] = {[](vb::OptionButton& o) { o.setValue(true); },
                                                         [](vb::OptionButton& o) { o.userClick(); }};
  for (const auto& set : ways) {
    Shown s;
    // One option is set in each of the three groups, form, frame and picture box, so that clearing
    // across a group border would show.
    s.form.Option1.setValue(true);
    s.form.Option4.setValue(true);
    s.form.Option8(1).setValue(true);
    s.takeLog();

    set(s.form.Option3);
    EXPECT_FALSE(s.form.Option1.value());
    EXPECT_FALSE(s.form.Option2.value());
    EXPECT_TRUE(s.form.Option3.value());
    // The frame's and the picture box's groups are separate.
    EXPECT_TRUE(s.form.Option4.value());
    EXPECT_TRUE(s.form.Option8(1).value());
    // Option1 lost its value as well, but only the option that was set runs its Click.
    EXPECT_EQ(s.takeLog(), Log{"Option3_Click"});

    set(s.form.Option5);
    EXPECT_FALSE(s.form.Option4.value());
    EXPECT_TRUE(s.form.Option3.value());
    set(s.form.Option8(2));
    EXPECT_FALSE(s.form.Option8(1).value());
    EXPECT_EQ(s.takeLog(), (Log{"Option5_Click", "Option8_Click(2)"}));
  }
}

TEST(VbOptionGroups, SetOptionAgainOrClearedFromCodeRunsNothing) {
  Shown s;
  s.form.Option2.setValue(true);
  s.takeLog();
  s.form.Option2.setValue(true);
  s.form.Option2.userClick();
  EXPECT_TRUE(s.form.Option2.value());
  // Code may clear the set option, which leaves the group with none chosen; no sibling takes its
  // place.
  s.form.Option2.setValue(false);
  EXPECT_FALSE(s.form.Option2.value());
  s.form.Option1.setValue(false);
  EXPECT_TRUE(s.takeLog().empty());
}

TEST(VbOptionGroups, ClickSeesTheGroupAlreadySettled) {
  Shown s;
  s.form.Option1.setValue(true);
  bool othersClear = false;
  // Replaces the logging handler and looks at the group from inside Click. The siblings must be
  // cleared before the handler runs, or code in a Click would see two options set.
  s.form.Option2.onClick = [&] { othersClear = !s.form.Option1.value() && s.form.Option2.value(); };
  s.form.Option2.setValue(true);
  EXPECT_TRUE(othersClear);
}

TEST(VbOptionGroups, GroupFollowsAContainerChange) {
  Shown s;
  s.form.Option1.setValue(true);
  s.form.Option4.setValue(true);
  // Clears Option1, which still shares the form's group here. It therefore moves into the frame
  // unset, and setting it later is a real change.
  s.form.Option2.setValue(true);
  s.form.Option1.setContainer(&s.form.Frame1);
  s.form.Option1.setValue(false);
  s.form.Option1.setValue(true);
  EXPECT_FALSE(s.form.Option4.value());
  EXPECT_TRUE(s.form.Option2.value());  // the form's group is no longer Option1's
  // The list follows the present container and leaves out the option itself.
  EXPECT_EQ(s.form.Option1.siblings(), (std::vector<vb::OptionButton*>{&s.form.Option4, &s.form.Option5}));
}

// One operator act and the same change made by code, and how to see that it took effect.
struct Act {
  const char* what;
  // Finds the control in whichever form is passed, since each check below builds a new one.
  std::function<vb::Control&(vbtest::TestForm&)> control;
  std::function<void(vbtest::TestForm&)> byOperator;
  std::function<void(vbtest::TestForm&)> byCode;
  // The same log is expected from the operator and from code.
  Log effect;
};

// Each act changes a freshly made form. Repeating one on the same form would mostly be no change
// and run no event, so the callers start from a new Shown.
std::vector<Act> acts() {
  return {
      {"button", [](auto& f) -> vb::Control& { return f.Command1; }, [](auto& f) { f.Command1.press(); },
       [](auto& f) { f.Command1.setValue(true); }, {"Command1_Click"}},
      {"check box", [](auto& f) -> vb::Control& { return f.Check1; }, [](auto& f) { f.Check1.userClick(); },
       [](auto& f) { f.Check1.setValue(1); }, {"Check1_Click"}},
      {"option", [](auto& f) -> vb::Control& { return f.Option2; }, [](auto& f) { f.Option2.userClick(); },
       [](auto& f) { f.Option2.setValue(true); }, {"Option2_Click"}},
      {"text box", [](auto& f) -> vb::Control& { return f.Text1; }, [](auto& f) { f.Text1.userType("7"); },
       [](auto& f) { f.Text1.setText("7"); }, {"Text1_Change"}},
      {"combo pick", [](auto& f) -> vb::Control& { return f.Combo2; }, [](auto& f) { f.Combo2.userSelect(1); },
       [](auto& f) { f.Combo2.setListIndex(1); }, {"Combo2_Click"}},
      {"combo typing", [](auto& f) -> vb::Control& { return f.Combo1; }, [](auto& f) { f.Combo1.userType("7"); },
       [](auto& f) { f.Combo1.setText("7"); }, {"Combo1_Change"}},
  };
}

TEST(VbOperable, DisabledOrHiddenBlocksTheOperatorButNotTheCode) {
  // The first two act on the control itself; the third hides the whole window and ignores the
  // control.
  const std::pair<const char*, std::function<void(vbtest::TestForm&, vb::Control&)>> blocks[] = {
      {"disabled", [](auto&, vb::Control& c) { c.setEnabled(false); }},
      {"hidden", [](auto&, vb::Control& c) { c.setVisible(false); }},
      {"window hidden", [](vbtest::TestForm& f, vb::Control&) { f.Hide(); }},
  };
  for (const Act& act : acts()) {
    {
      Shown s;
      // Shows first that the act works on an unblocked control. Without this, an act that never
      // did anything would pass the blocked checks.
      act.byOperator(s.form);
      EXPECT_EQ(s.takeLog(), act.effect) << act.what << " reachable";
    }
    for (const auto& [why, block] : blocks) {
      Shown s;
      block(s.form, act.control(s.form));
      act.byOperator(s.form);
      EXPECT_TRUE(s.takeLog().empty()) << act.what << " " << why;
      // Runs on the same form after the blocked attempt. Had the operator's act changed the value
      // silently, setting it here would be no change for most of these controls and the expected
      // event would be missing.
      act.byCode(s.form);
      EXPECT_EQ(s.takeLog(), act.effect) << act.what << " " << why << " by code";
    }
  }
}

TEST(VbOperable, ADisabledOrHiddenContainerBlocksWhatItHolds) {
  for (bool disable : {true, false}) {
    Shown s;
    if (disable)
      s.form.Frame1.setEnabled(false);
    else
      s.form.Frame1.setVisible(false);
    // The frame's state counts for the options in it, though their own enabled and visible
    // settings were not touched.
    EXPECT_FALSE(s.form.Option4.operable());
    s.form.Option4.userClick();
    EXPECT_FALSE(s.form.Option4.value());
    // Code still reaches the option through the blocked frame.
    s.form.Option4.setValue(true);
    EXPECT_TRUE(s.form.Option4.value());
    // Option1 sits on the form itself, outside the frame, and stays reachable.
    EXPECT_TRUE(s.form.Option1.operable());
  }
}

TEST(VbTextBox, ChangeRunsOnEveryChangeOfTheText) {
  Shown s;
  s.form.Text1.setText("a");
  s.form.Text1.setText("a");
  s.form.Text1.userType("b");
  s.form.Text1.userType("b");
  s.form.Text1.setText("");
  // Five writes but three changes: empty to a, a to b, and b back to empty. Typing follows the
  // same rule as code.
  EXPECT_EQ(s.takeLog(), (Log{"Text1_Change", "Text1_Change", "Text1_Change"}));
  EXPECT_EQ(s.form.Text1.text(), "");
}

TEST(VbTextBox, LockedRefusesTypingButNotCode) {
  Shown s;
  s.form.Text1.setLocked(true);
  s.form.Text1.userType("typed");
  EXPECT_EQ(s.form.Text1.text(), "");
  s.form.Text1.setText("code");
  EXPECT_EQ(s.form.Text1.text(), "code");
  // The single entry belongs to the write from code; the refused typing ran no Change.
  EXPECT_EQ(s.takeLog(), Log{"Text1_Change"});
}

TEST(VbModels, SettersTellTheRendererOnlyOnARealChange) {
  Shown s;
  int told = 0;
  s.form.Label1.subscribe([&] { ++told; });
  s.form.Label1.setCaption("HR");
  s.form.Label1.setCaption("HR");
  s.form.Label1.setFontBold(true);
  s.form.Label1.setFontBold(true);
  s.form.Label1.setAlignment(vb::Alignment::Center);
  // Five setter calls, of which the repeated caption and the repeated bold change nothing and so
  // notify no one.
  EXPECT_EQ(told, 3);
  EXPECT_TRUE(s.form.Label1.font().bold);
}

}  // namespace
