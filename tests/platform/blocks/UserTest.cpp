#include "platform/blocks/User.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/blocks/BlockRig.h"
#include "platform/blocks/MathBlocks.h"
#include "platform/blocks/ReadFile.h"
#include "platform/blocks/Wiring.h"

namespace {

using blocktest::Rig;

TEST(UserBlock, OutputRunsEverythingWiredBehindItDepthFirstBeforeTheSetterReturns) {
  // User5 -> User1 -> (User2, then Scope); User1's handling sets its output in the middle of
  // its work, and User2 has run by the time that setter returns.
  Rig rig;
  auto& f = rig.form("Form1");
  blocks::User user5(f, "User5"), user1(f, "User1"), user2(f, "User2"), scope(f, "Scope");
  std::vector<std::string> log;
  user1.onRunBlock = [&] {
    log.push_back("user1 begins");
    user1.setOutput(core::Value(std::vector<float>{1, 2, 3}));
    log.push_back("user1 goes on");
  };
  user2.onRunBlock = [&] { log.push_back("user2 " + std::to_string(std::get<std::vector<float>>(user2.input()).size())); };
  scope.onRunBlock = [&] { log.push_back("scope"); };
  static constexpr std::array<blocks::WireSpec, 3> table{{
      {115, "Form1.User5.StatusReady:Value", "Form1.User1.InputX"},
      {27, "Form1.User1.StatusReady:Value", "Form1.User2.InputX"},
      {31, "Form1.User1.StatusReady:Value", "Form1.Scope.InputX"},
  }};
  blocks::activateWiring(rig.app, table);
  user5.setOutput(core::Value(1.0));
  log.push_back("user5 returned");
  EXPECT_EQ(log, (std::vector<std::string>{"user1 begins", "user2 3", "scope", "user1 goes on", "user5 returned"}));
  EXPECT_EQ(user1.output(), core::Value(std::vector<float>{1, 2, 3}));
}

TEST(UserBlock, OutputWithNoWireDeliversNothing) {
  Rig rig;
  blocks::User user(rig.form("Form11"), "User1");
  blocks::activateWiring(rig.app, {});
  user.setOutput(core::Value(true));
  EXPECT_EQ(rig.app.bus().deliveries(), 0u);
  EXPECT_EQ(user.output(), core::Value(true));
}

TEST(UserBlock, HandlerSettingItsOwnOutputAgainKeepsEveryWireConsistent) {
  // The first destination sets the source's output once more while the bus is still serving
  // the first value: the remaining wire still gets the first value, never a half-changed one.
  Rig rig;
  auto& f = rig.form("Form1");
  blocks::User src(f, "Src"), a(f, "A"), b(f, "B");
  a.onRunBlock = [&] { src.setOutput(core::Value(std::vector<double>(1000, 7.0))); };
  static constexpr std::array<blocks::WireSpec, 2> table{{
      {1, "Form1.Src.StatusReady:Value", "Form1.A.InputX"},
      {2, "Form1.Src.StatusReady:Value", "Form1.B.InputX"},
  }};
  blocks::activateWiring(rig.app, table);
  src.setOutput(core::Value(std::vector<float>{1, 2}));
  EXPECT_EQ(b.input(), core::Value(std::vector<float>{1, 2}));
  EXPECT_EQ(src.output(), core::Value(std::vector<double>(1000, 7.0)));
}

// The hand-offs that reuse the block's own storage: the same re-entry, through every pairing of
// the kept-storage setters and the general one, still gives the remaining wire the first
// value, and the output ends as the nested call set it. A second block of another shape then
// arrives whole.
TEST(UserBlock, KeptStorageHandOffsStayConsistentWhenAHandlerSetsTheOutputAgain) {
  const core::Matrix<double> first(2, 3, 1.5), nested(1, 4, -2.0), later(3, 2, 9.0);
  const std::array<float, 3> series{4, 5, 6};
  enum class Kind { Matrix, Series, Value };
  struct Case {
    const char* name;
    Kind outer, inner;
  } cases[] = {
      {"matrix then matrix", Kind::Matrix, Kind::Matrix},
      {"matrix then series", Kind::Matrix, Kind::Series},
      {"series then matrix", Kind::Series, Kind::Matrix},
      {"value then matrix", Kind::Value, Kind::Matrix},
      {"matrix then value", Kind::Matrix, Kind::Value},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    auto& f = rig.form("Form1");
    blocks::User src(f, "Src"), a(f, "A"), b(f, "B");
    bool nestedOnce = true;
    const core::Value innerValue =
        c.inner == Kind::Series ? core::Value(std::vector<float>(series.begin(), series.end())) : core::Value(nested);
    a.onRunBlock = [&] {
      if (!std::exchange(nestedOnce, false)) return;
      if (c.inner == Kind::Matrix) src.setOutput(nested);
      if (c.inner == Kind::Series) src.setOutput(std::span<const float>(series));
      if (c.inner == Kind::Value) src.setOutput(core::Value(nested));
    };
    static constexpr std::array<blocks::WireSpec, 2> table{{
        {1, "Form1.Src.StatusReady:Value", "Form1.A.InputX"},
        {2, "Form1.Src.StatusReady:Value", "Form1.B.InputX"},
    }};
    blocks::activateWiring(rig.app, table);
    const core::Value outerValue =
        c.outer == Kind::Series ? core::Value(std::vector<float>(series.begin(), series.end())) : core::Value(first);
    if (c.outer == Kind::Matrix) src.setOutput(first);
    if (c.outer == Kind::Series) src.setOutput(std::span<const float>(series));
    if (c.outer == Kind::Value) src.setOutput(core::Value(first));
    EXPECT_EQ(b.input(), outerValue);
    EXPECT_EQ(src.output(), innerValue);

    src.setOutput(later);
    EXPECT_EQ(a.input(), core::Value(later));
    EXPECT_EQ(b.input(), core::Value(later));
    EXPECT_EQ(src.output(), core::Value(later));
  }
}

TEST(EchoPairs, TextBoxAndReaderPairReadsOnceAndStops) {
  // The reader's contents go into a text box whose trigger goes back to the reader.
  Rig rig;
  rig.writeFile("zar/ZRXpresets.txt", "a\r\nb\r\n");
  auto& f1 = rig.form("Form1");
  auto& f5 = rig.form("Form5");
  blocks::CBReadFile reader(f1, "CBReadFile3");
  blocktest::TextHolder box(f5, "TextBox3");
  reader.setFileName("c:\\zar\\ZRXpresets.txt");
  static constexpr std::array<blocks::WireSpec, 2> table{{
      {60, "Form1.CBReadFile3.StatusReady:Value", "Form5.TextBox3.Text"},
      {61, "Form5.TextBox3.ControlOut", "Form1.CBReadFile3.ControlIn"},
  }};
  blocks::activateWiring(rig.app, table);
  box.deliver("ControlIn", {});
  EXPECT_EQ(box.textSets, 1);
  EXPECT_EQ(box.text, core::Value(std::vector<std::string>{"a", "b"}));
  reader.perform();
  EXPECT_EQ(box.textSets, 2);
}

TEST(EchoPairs, SliderAndAdderLoopStopsAfterOneRound) {
  // "View Compression" feeds an adder whose result goes back to the slider; the slider raises
  // on every change, also one made through the wire.
  Rig rig;
  auto& f = rig.form("Form1");
  blocktest::Source slider(f, "CSlider3");
  blocks::CBAdd add(f, "CBAdd3");
  add.setInputX(1);
  static constexpr std::array<blocks::WireSpec, 2> table{{
      {23, "Form1.CSlider3.DataReady:ValueOut", "Form1.CBAdd3.InputY"},
      {18, "Form1.CBAdd3.StatusReady:Value", "Form1.CSlider3.Value"},
  }};
  blocks::activateWiring(rig.app, table);
  slider.set(core::Value(4.0f));
  EXPECT_EQ(slider.value, core::Value(5.0));
  EXPECT_EQ(add.result(), 5.0);
  EXPECT_EQ(rig.app.bus().deliveries(), 2u);
}

}  // namespace
