// The user-interface blocks on the bus: what a press, a wire and a trigger raise.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VbTestRig.h"

namespace {

using Log = std::vector<std::string>;
using vbtest::Probe;
using vbtest::Shown;

// A shown window with a probe to wire its blocks to. The wires point at the probe, so it has to
// stay in place while blocks raise events.
struct Wired : Shown {
  Probe probe;
  void wire(const core::Endpoint& source, const char* event, bool carriesValue = true) {
    // The event's name also serves as the target member, so an entry in probe.got tells which
    // event was raised. The current wire count gives successive wires different numbers. With
    // carriesValue false the probe gets an empty value, logged as "ControlOut=".
    rig.app.bus().connect(source, event, {int16_t(rig.app.bus().wireCount()), carriesValue, &probe, event});
  }
};

TEST(VbUiBlocks, APressRunsClickThenRaisesDataReady) {
  Wired w;
  w.wire(w.form.CommandButton1, "DataReady", false);
  // Writing into the form's own log puts the handler and the delivery in one sequence, which is
  // what lets the test compare their order.
  w.probe.onDeliver = [&](std::string_view) { w.form.log.push_back("DataReady"); };
  w.form.CommandButton1.press();
  EXPECT_EQ(w.takeLog(), (Log{"CommandButton1_Click", "DataReady"}));
}

TEST(VbUiBlocks, ClickFromCodeOrABlockedPressRaisesNothing) {
  // The first two ways run from code: calling the handler directly and setting the value. The
  // other two are presses that cannot get through, on a disabled button and on a hidden window.
  const std::function<void(blocks::CommandButton&)> ways[] = {
      [](blocks::CommandButton& b) { b.onClick(); },
      [](blocks::CommandButton& b) { b.setValue(true); },
      [](blocks::CommandButton& b) {
        b.setEnabled(false);
        b.press();
      },
      [](blocks::CommandButton& b) {
        b.form().Hide();
        b.press();
      },
  };
  for (const auto& way : ways) {
    // A new window for each way, since the last two leave the button disabled or the window
    // hidden.
    Wired w;
    w.wire(w.form.CommandButton1, "DataReady", false);
    way(w.form.CommandButton1);
    EXPECT_TRUE(w.probe.got.empty());
  }
}

TEST(VbUiBlocks, TextBoxTakesItsTextSilentlyAndSendsItWhenTriggered) {
  Wired w;
  w.wire(w.form.TextBox1, "DataReady");
  w.wire(w.form.TextBox1, "ControlOut", false);
  // Storing the text raises nothing on the bus; the ControlIn delivery further down is what sends
  // it.
  EXPECT_TRUE(w.form.TextBox1.deliver("Text", core::Value(std::string("RTstore.txt"))));
  EXPECT_EQ(w.form.TextBox1.text(), "RTstore.txt");
  EXPECT_TRUE(w.probe.got.empty());
  EXPECT_TRUE(w.form.TextBox1.deliver("ControlIn", core::Value()));
  // The text goes out before ControlOut, so a block triggered by ControlOut can count on the data
  // having arrived.
  EXPECT_EQ(w.probe.got, (Log{"DataReady=RTstore.txt", "ControlOut="}));
}

TEST(VbUiBlocks, AReaderWiredBackToTheTextBoxDoesNotLoop) {
  // The box's ControlOut triggers a reader, whose result comes back on the box's Text.
  Wired w;
  int reads = 0;
  struct Reader : Probe {
  } reader;
  w.rig.app.bus().connect(w.form.TextBox1, "ControlOut", {61, false, &reader, "ControlIn"});
  w.rig.app.bus().connect(reader, "StatusReady", {60, true, &w.form.TextBox1, "Text"});
  reader.onDeliver = [&](std::string_view) {
    ++reads;
    w.rig.app.bus().raise(reader, "StatusReady", core::Value(std::string("line ") + std::to_string(reads)));
  };
  w.form.TextBox1.trigger();
  w.form.TextBox1.trigger();
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(w.form.TextBox1.text(), "line 2");
}

TEST(VbUiBlocks, NumericTextShowsWhatArrives) {
  struct Case {
    core::Value in;
    double value;
    const char* text;
  };
  // A single keeps its widened value but is shown with a single's digits: 299.99f reads "299.99",
  // not the longer expansion it has as a double. A string is turned into a number, so "12.5" gives
  // 12.5.
  const Case cases[] = {
      {core::Value(299.99f), double(299.99f), "299.99"},
      {core::Value(0.1), 0.1, "0.1"},
      {core::Value(int32_t(300)), 300, "300"},
      {core::Value(std::string("12.5")), 12.5, "12.5"},
      {core::Value(-2.0f), -2, "-2"},
  };
  for (const Case& c : cases) {
    Shown s;
    EXPECT_EQ(s.form.NumericText1.text(), "0");
    EXPECT_TRUE(s.form.NumericText1.deliver("InputText", c.in));
    EXPECT_EQ(s.form.NumericText1.value(), c.value);
    EXPECT_EQ(s.form.NumericText1.text(), c.text);
  }
}

TEST(VbUiBlocks, CheckBoxIsAFlagAndRaisesItsChanges) {
  Wired w;
  w.wire(w.form.CheckBox1, "DataReady");
  w.form.CheckBox1.setCheckValue(true);
  EXPECT_TRUE(w.form.CheckBox1.checkValue());
  // Delivering the value the box already has is accepted, yet it runs no handler and raises
  // nothing.
  EXPECT_TRUE(w.form.CheckBox1.deliver("Value", core::Value(true)));  // unchanged
  w.form.CheckBox1.userClick();
  EXPECT_FALSE(w.form.CheckBox1.checkValue());
  // Grayed is a change of state and therefore raises, but it does not count as checked, so the
  // flag it sends is False a second time.
  w.form.CheckBox1.setValue(vb::CheckBox::Grayed);
  EXPECT_FALSE(w.form.CheckBox1.checkValue());
  EXPECT_EQ(w.probe.got, (Log{"DataReady=True", "DataReady=False", "DataReady=False"}));
  EXPECT_EQ(w.takeLog(), (Log{"CheckBox1_Click", "CheckBox1_Click", "CheckBox1_Click"}));
}

TEST(VbUiBlocks, MembersAndEventsAsTheWiresNameThem) {
  Shown s;
  auto& f = s.form;
  struct Case {
    const core::Endpoint* block;
    std::vector<const char*> members, events;
  };
  const Case cases[] = {
      {&f.CommandButton1, {}, {"DataReady"}},
      {&f.CheckBox1, {"Value"}, {"DataReady"}},
      {&f.TextBox1, {"Text", "ControlIn"}, {"DataReady", "ControlOut"}},
      {&f.NumericText1, {"InputText"}, {}},
      {&f.Label2, {"Caption"}, {}},
  };
  // Every block is asked about all of these names, so a name it should not know is tested as well
  // as those it should.
  const std::vector<const char*> all = {"Value", "Text", "ControlIn", "InputText", "Caption",
                                        "DataReady", "ControlOut", "StatusReady"};
  for (const Case& c : cases) {
    for (const char* name : all) {
      // The string_view makes find compare characters; two const char pointers would be compared
      // by address.
      const bool member = std::find(c.members.begin(), c.members.end(), std::string_view(name)) != c.members.end();
      const bool event = std::find(c.events.begin(), c.events.end(), std::string_view(name)) != c.events.end();
      EXPECT_EQ(c.block->hasMember(name), member) << c.block->endpointPath() << " " << name;
      EXPECT_EQ(c.block->hasEvent(name), event) << c.block->endpointPath() << " " << name;
    }
  }
  // A member the block does not have is refused with false, and the caption stays free for the
  // next delivery.
  EXPECT_FALSE(f.Label2.deliver("Text", core::Value(std::string("x"))));
  EXPECT_TRUE(f.Label2.deliver("Caption", core::Value(std::string("Rate"))));
  EXPECT_EQ(f.Label2.caption(), "Rate");
  EXPECT_EQ(f.NumericText1.kind(), "NumericText");
  // The block reports its own kind but is still a vb::TextBox, so code that works on text boxes
  // can handle it.
  EXPECT_NE(dynamic_cast<const vb::TextBox*>(&f.NumericText1), nullptr);
}

}  // namespace
