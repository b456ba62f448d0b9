/*
 * Checks how a table of wire specs becomes live connections and what then travels over them. A
 * spec holds a number, a source event with an optional value name, and a destination member;
 * activation resolves both ends by name, so windows and blocks have to exist first. The table is
 * either stored with setWireTable and put in force by a Wire block, or handed straight to
 * activateWiring. After that, setting a source raises its event and the bus delivers it to the
 * wired members before the setter returns. The tests read the result from the blocks' inputs and
 * the bus counters.
 */
#include "platform/blocks/Wiring.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/blocks/BlockRig.h"
#include "platform/blocks/Constant.h"
#include "platform/blocks/Count.h"
#include "platform/blocks/User.h"
#include "platform/blocks/Wire.h"

namespace {

using blocktest::Rig;
using blocktest::Source;

// The event is wired once however often activation runs. If each activation added its own
// connection, one press would count 31 times instead of once.
TEST(Wiring, ThirtyOneActivationsDeliverOncePerEvent) {
  Rig rig;
  auto& f1 = rig.form("Form1");
  auto& f4 = rig.form("Form4");
  Source button(f4, "CommandButton1");
  blocks::Count count(f1, "Count1");
  blocks::Wire wire1(f1, "Wire1"), wire4(f4, "Wire1");
  static constexpr std::array<blocks::WireSpec, 1> table{{{11, "Form4.CommandButton1.DataReady", "Form1.Count1.ControlIn"}}};
  blocks::setWireTable(rig.app, table);

  button.set({});  // before the first activation nothing is wired
  EXPECT_EQ(count.count(), 0);
  EXPECT_FALSE(rig.app.wiringActive());

  // Even values of i activate the block on Form4 and odd ones the block on Form1, so 16
  // activations come from one window and 15 from the other. Both work on the one table held for
  // the application.
  for (int i = 0; i < 31; ++i) (i % 2 ? wire1 : wire4).activate();
  EXPECT_TRUE(rig.app.wiringActive());
  EXPECT_EQ(rig.app.bus().wireCount(), 1u);
  button.set({});
  EXPECT_EQ(count.count(), 1);
  EXPECT_EQ(rig.app.bus().deliveries(), 1u);
}

// The ":Value" suffix decides what arrives. Wires 1 and 3 have it and hand over 2.5; wire 2 names
// the bare event, so its destination receives a trigger although the source was set to a number.
TEST(Wiring, ValueWiresCarryTheValueTriggerWiresNothingAndArrayElementsResolve) {
  Rig rig;
  auto& f = rig.form("Form1");
  Source src(f, "Src");
  // Two blocks share a name and differ only in their element number. The table addresses them as
  // User(2) and User(0), with no element 1 between them.
  blocks::User u0(f, "User", 0), u2(f, "User", 2), trig(f, "Trig");
  static constexpr std::array<blocks::WireSpec, 3> table{{
      {1, "Form1.Src.DataReady:Value", "Form1.User(2).InputX"},
      {2, "Form1.Src.DataReady", "Form1.Trig.InputX"},
      {3, "Form1.Src.DataReady:Value", "Form1.User(0).InputX"},
  }};
  blocks::activateWiring(rig.app, table);
  src.set(core::Value(2.5f));
  EXPECT_EQ(u2.input(), core::Value(2.5f));
  EXPECT_EQ(u0.input(), core::Value(2.5f));
  EXPECT_TRUE(core::isTrigger(trig.input()));
}

TEST(Wiring, UnknownOrMalformedEndsFailNamingTheWireAndConnectNothing) {
  struct Case {
    const char* source;
    const char* destination;
    const char* why;
  };
  // The rows go from well-formed names that resolve to nothing, through an absent array element,
  // to text that does not parse. Each gives the fragment its message has to contain.
  const Case cases[] = {
      {"Form9.Src.DataReady", "Form1.User1.InputX", "unknown window Form9"},
      {"Form1.Nope.DataReady", "Form1.User1.InputX", "unknown block Nope"},
      {"Form1.Src.Clicked", "Form1.User1.InputX", "unknown event Clicked"},
      {"Form1.Src.DataReady:Value", "Form1.User1.InputY", "unknown member InputY"},
      {"Form1.Src.DataReady:Value", "Form1.User(1).InputX", "unknown block User(1)"},
      {"Form1.Src.DataReady:", "Form1.User1.InputX", "empty value name"},
      {"Form1.Src", "Form1.User1.InputX", "not of the form"},
      {"Form1.Src.DataReady", "Form1.User1.InputX.More", "not of the form"},
      {"Form1.Src.DataReady", "Form1.User1(x).InputX", "bad array element"},
      {"Form1.Src.DataReady", ".User1.InputX", "not of the form"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " -> " + c.destination);
    Rig rig;
    auto& f = rig.form("Form1");
    Source src(f, "Src");
    blocks::User user1(f, "User1");
    // Wire 5 is valid and comes first, while wire 77 carries the case. The number in the message
    // therefore shows that the failing row was named, not merely the first one.
    const std::array<blocks::WireSpec, 2> table{{{5, "Form1.Src.DataReady", "Form1.User1.InputX"},
                                                 {77, c.source, c.destination}}};
    try {
      blocks::activateWiring(rig.app, table);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("wire 77"), std::string::npos) << what;
      EXPECT_NE(what.find(c.why), std::string::npos) << what;
      // Either end can be the faulty one, so quoting the text of one of them is enough.
      const bool namesText = what.find(c.source) != std::string::npos || what.find(c.destination) != std::string::npos;
      EXPECT_TRUE(namesText) << what;
    }
    // The good wire before the bad one is not in force either.
    EXPECT_EQ(rig.app.bus().wireCount(), 0u);
    EXPECT_FALSE(rig.app.wiringActive());
  }
}

TEST(Wiring, WireBlockWithoutATableFailsLoudly) {
  Rig rig;
  blocks::Wire wire(rig.form("Form1"), "Wire1");
  // A missing table is reported as logic_error, unlike a bad table entry, which gives
  // invalid_argument.
  EXPECT_THROW(wire.activate(), std::logic_error);
}

TEST(Wiring, ConstantIsInForceBeforeAnythingElseAndAnnouncedOnlyOnce) {
  // Two outputs take their range from one constant; a later value on the same outputs must
  // find the range already there.
  Rig rig;
  auto& f = rig.form("Form1");
  blocks::Constant range(f, "Constant1");
  range.setValue(core::Value(int32_t(100)));  // design time: nothing wired yet
  blocks::User out1(f, "Out1"), out2(f, "Out2");
  std::vector<std::string> log;
  out1.onRunBlock = [&] { log.push_back("out1 " + core::asText(out1.input())); };
  out2.onRunBlock = [&] { log.push_back("out2 " + core::asText(out2.input())); };
  static constexpr std::array<blocks::WireSpec, 2> table{{
      {44, "Form1.Constant1.StatusReady:Value", "Form1.Out1.InputX"},
      {45, "Form1.Constant1.StatusReady:Value", "Form1.Out2.InputX"},
  }};
  blocks::activateWiring(rig.app, table);
  // Activation itself announced the 100 that was set before any wire existed, in table order: wire
  // 44, then wire 45. The second activation leaves the log at two entries, and the later change to
  // 101 adds one per wire, making four.
  EXPECT_EQ(log, (std::vector<std::string>{"out1 100", "out2 100"}));
  blocks::activateWiring(rig.app, table);
  EXPECT_EQ(log.size(), 2u);
  range.setValue(core::Value(int32_t(101)));
  EXPECT_EQ(log.size(), 4u);
}

}  // namespace
