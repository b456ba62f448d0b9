/*
 * Checks a toggle switch through its wired event. A probe collects in got what DataReady carries,
 * so each write, wire delivery or operator click can be compared with the switch's own value().
 * Repaints are counted separately, because an unchanged write still raises the event but must not
 * repaint.
 */
#include <gtest/gtest.h>

#include <variant>

#include "InstrumentFixture.h"

namespace instruments_test {
namespace {

using ToggleSwitchTest = InstrumentTest;

TEST_F(ToggleSwitchTest, TheWiredLineFollowsBeforeTheWritersNextStatement) {
  wire(form.CToggleSwitch1, "DataReady");
  const bool writes[] = {true, false, false, true, true};
  size_t n = 0;
  for (bool w : writes) {
    form.CToggleSwitch1.setValue(w);
    ++n;
    // Already delivered here, unchanged writes included.
    ASSERT_EQ(probe.got.size(), n);
    EXPECT_EQ(std::get<bool>(probe.got.back().value), w);
    EXPECT_EQ(form.CToggleSwitch1.value(), w);
  }
}

TEST_F(ToggleSwitchTest, RepaintsOnlyOnAChangeOfState) {
  auto changes = countChanges(form.CToggleSwitch1);
  // Starting from off, only the first true and the first false change the state, hence 2 from five
  // writes.
  for (bool w : {true, true, false, false, false}) form.CToggleSwitch1.setValue(w);
  EXPECT_EQ(*changes, 2);
}

TEST_F(ToggleSwitchTest, ValueFromAWireTakesAnyFlagLikeValue) {
  // Nonzero numbers of either sign count as on, so -1.0 gives true and 0.0f gives false.
  const struct {
    core::Value in;
    bool expected;
  } cases[] = {{core::Value(true), true}, {core::Value(false), false}, {core::Value(int32_t(1)), true},
               {core::Value(int32_t(0)), false}, {core::Value(-1.0), true}, {core::Value(0.0f), false}};
  wire(form.CToggleSwitch1, "DataReady");
  for (const auto& c : cases) {
    probe.got.clear();
    ASSERT_TRUE(form.CToggleSwitch1.deliver("Value", c.in));
    EXPECT_EQ(form.CToggleSwitch1.value(), c.expected);
    ASSERT_EQ(probe.got.size(), 1u);
    EXPECT_EQ(std::get<bool>(probe.got[0].value), c.expected);
  }
  EXPECT_FALSE(form.CToggleSwitch1.deliver("BitValue", core::Value(true)));
  EXPECT_TRUE(form.CToggleSwitch1.hasEvent("DataReady"));
}

TEST_F(ToggleSwitchTest, OperatorClickFlipsAndRaisesThenRunsTheHook) {
  wire(form.CToggleSwitch1, "DataReady");
  std::vector<std::string> order;
  // Both callbacks append to one list, which makes their relative order visible: the event first,
  // then the hook, per click.
  probe.onDeliver = [&](const core::Value&) { order.push_back("DataReady"); };
  form.CToggleSwitch1.onInteraction = [&] { order.push_back("interaction"); };
  form.CToggleSwitch1.userClick();
  EXPECT_TRUE(form.CToggleSwitch1.value());
  form.CToggleSwitch1.userClick();
  EXPECT_FALSE(form.CToggleSwitch1.value());
  EXPECT_EQ(order, (std::vector<std::string>{"DataReady", "interaction", "DataReady", "interaction"}));
}

}  // namespace
}  // namespace instruments_test
