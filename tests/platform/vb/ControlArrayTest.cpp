// Control arrays: elements by index, registered with the window, handlers told the index.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "VbTestRig.h"

namespace {

using vbtest::Shown;

TEST(VbControlArray, ElementsByIndexInIndexOrder) {
  Shown s;
  auto& a = s.form.Command6;  // made with {5, 0, 2}
  EXPECT_EQ(a.count(), 3);
  EXPECT_EQ(a.lBound(), 0);
  EXPECT_EQ(a.uBound(), 5);
  std::vector<std::string> keys;
  for (vb::CommandButton& b : a) keys.push_back(b.key());
  // Iteration goes by ascending index, not in the order given.
  EXPECT_EQ(keys, (std::vector<std::string>{"Command6(0)", "Command6(2)", "Command6(5)"}));
  EXPECT_EQ(&a(2), s.form.control("Command6", 2));
  // An element is found by name and index together; the bare name finds nothing.
  EXPECT_EQ(s.form.control("Command6"), nullptr);
  EXPECT_EQ(a(5).endpointPath(), "TestForm.Command6(5)");
  // 1 and 3 lie within the bounds but are gaps; 6 and -1 lie outside.
  for (int16_t missing : {1, 3, 6, -1}) {
    EXPECT_THROW(a(missing), std::out_of_range) << missing;
    EXPECT_FALSE(a.contains(missing));
  }
}

TEST(VbControlArray, MadeFromACount) {
  Shown s;
  EXPECT_EQ(s.form.Option8.count(), 3);
  EXPECT_EQ(s.form.Option8.lBound(), 0);
  EXPECT_EQ(s.form.Option8.uBound(), 2);
  vb::ControlArray<vb::Label> none(s.form, "Label7", int16_t(0));
  // An empty array has no lowest index and answers -1, and looping over it does nothing.
  EXPECT_EQ(none.lBound(), -1);
  EXPECT_EQ(none.begin(), none.end());
}

TEST(VbControlArray, RefusesAnIndexGivenTwice) {
  Shown s;
  // The extra parentheses keep the macro from splitting its argument at the commas in the braces.
  EXPECT_THROW((vb::ControlArray<vb::Label>(s.form, "Label7", {1, 4, 1})), std::invalid_argument);
  // A refused array leaves no element behind in the window.
  EXPECT_EQ(s.form.control("Label7", 1), nullptr);
}

TEST(VbControlArray, HandlersAreToldTheIndex) {
  Shown s;
  s.form.Command6(5).press();
  // Setting a button's value to true from code clicks it just as a press does.
  s.form.Command6(0).setValue(true);
  EXPECT_EQ(s.takeLog(), (std::vector<std::string>{"Command6_Click(5)", "Command6_Click(0)"}));

  vb::ControlArray<vb::TextBox> texts(s.form, "Text9", {3, 4});
  std::vector<int16_t> changed;
  texts.onChange = [&](int16_t Index) { changed.push_back(Index); };
  texts(4).setText("x");
  vb::ControlArray<vb::Timer> timers(s.form, "Timer9", 2);
  std::vector<int16_t> ticked;
  // Attaches one handler to the given event member of each element, with that element's index
  // passed in.
  timers.on(&vb::Timer::onTimer, [&](int16_t Index) { ticked.push_back(Index); });
  timers(1).onTimer();
  EXPECT_EQ(changed, std::vector<int16_t>{4});
  EXPECT_EQ(ticked, std::vector<int16_t>{1});
}

TEST(VbControlArray, ElementsLeaveTheWindowWithTheArray) {
  Shown s;
  const size_t before = s.form.controls().size();
  {
    vb::ControlArray<vb::Label> labels(s.form, "Label7", 4);
    EXPECT_EQ(s.form.controls().size(), before + 4);
  }
  // The array's destructor takes its elements out of the window's list.
  EXPECT_EQ(s.form.controls().size(), before);
}

}  // namespace
