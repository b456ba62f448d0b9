// The two combo styles: the editable combo takes any text, the drop-down list only its entries.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "VbTestRig.h"

namespace {

using Log = std::vector<std::string>;
using vbtest::Shown;

TEST(VbComboBox, SettingTheTextFromCode) {
  struct Case {
    bool listOnly;
    const char* start;  // selected by text first, nullptr: nothing
    const char* set;
    const char* text;
    int16_t index;
    Log log;
  };
  const Case cases[] = {
      {false, nullptr, "abc", "abc", -1, {"Combo1_Change"}},
      {false, nullptr, "15", "15", 1, {"Combo1_Change"}},
      {false, "15", "15", "15", 1, {}},
      {false, "15", "off", "off", -1, {"Combo1_Change"}},  // editable: exact entries only
      {true, nullptr, "15", "15", 1, {"Combo2_Click"}},
      {true, nullptr, "OFF", "Off", 3, {"Combo2_Click"}},
      {true, "30", "30", "30", 2, {}},
      {true, "30", "99", "30", 2, {}},  // not in the list: unchanged
      {true, nullptr, "", "", -1, {}},
  };
  for (const Case& c : cases) {
    Shown s;
    vb::ComboBox& box = c.listOnly ? s.form.Combo2 : s.form.Combo1;
    if (c.start) box.setText(c.start);
    s.takeLog();
    box.setText(c.set);
    EXPECT_EQ(box.text(), c.text) << c.set;
    EXPECT_EQ(box.listIndex(), c.index) << c.set;
    EXPECT_EQ(s.takeLog(), c.log) << c.set;
  }
}

TEST(VbComboBox, ListIndexFromCodeSetsTheTextAndClicksOnChangeOnly) {
  Shown s;
  for (vb::ComboBox* box : {&s.form.Combo1, &s.form.Combo2}) {
    const std::string click = box->name() + "_Click";
    box->setListIndex(2);
    EXPECT_EQ(box->text(), "30");
    box->setListIndex(2);
    box->setListIndex(-1);
    EXPECT_EQ(box->text(), "");
    EXPECT_THROW(box->setListIndex(4), std::out_of_range);
    EXPECT_THROW(box->setListIndex(-2), std::out_of_range);
    EXPECT_EQ(box->listIndex(), -1);
    EXPECT_EQ(s.takeLog(), (Log{click, click}));
  }
}

TEST(VbComboBox, OperatorPicksAndTypes) {
  Shown s;
  s.form.Combo1.userSelect(1);
  s.form.Combo1.userSelect(1);  // picking the same entry again still clicks
  EXPECT_EQ(s.form.Combo1.text(), "15");
  s.form.Combo1.userType("42");
  EXPECT_EQ(s.form.Combo1.listIndex(), -1);
  s.form.Combo1.userSelect(7);  // outside the list
  EXPECT_EQ(s.takeLog(), (Log{"Combo1_Click", "Combo1_Click", "Combo1_Change"}));
  EXPECT_EQ(s.form.Combo1.text(), "42");

  s.form.Combo2.userType("15");  // a list-only combo takes no typing
  EXPECT_EQ(s.form.Combo2.listIndex(), -1);
  EXPECT_TRUE(s.takeLog().empty());
}

TEST(VbComboBox, ListEditing) {
  Shown s;
  vb::ComboBox& box = s.form.Combo2;
  box.setListIndex(1);
  box.addItem("1", 0);  // inserted before the selection: it stays on "15"
  EXPECT_EQ(box.listIndex(), 2);
  EXPECT_EQ(box.list(2), "15");
  box.addItem("60");
  EXPECT_EQ(box.listCount(), 6);
  EXPECT_EQ(box.list(5), "60");
  EXPECT_EQ(box.list(6), "");
  EXPECT_EQ(box.list(-1), "");
  s.takeLog();
  box.clear();
  EXPECT_EQ(box.listCount(), 0);
  EXPECT_EQ(box.listIndex(), -1);
  EXPECT_EQ(box.text(), "");
  EXPECT_TRUE(s.takeLog().empty());
}

}  // namespace
