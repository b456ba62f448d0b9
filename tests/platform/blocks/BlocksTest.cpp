/*
 * Drives single blocks, and short wire chains between them, through a fresh Rig per test or per
 * file case, with virtual time and scripted dialogs in place of the real ones. Most tests build
 * the blocks on a named form, activate a small wire table that addresses them as
 * form.block.member, then deliver values or advance the loop. What a block raises travels over the
 * wire into a Tap, whose list is compared with the expected sequence. Blocks have to exist under
 * the names in the table before the wiring is activated, and values raised before that do not
 * reach the list.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "platform/blocks/BlockRig.h"
#include "platform/blocks/Count.h"
#include "platform/blocks/ErrorMap.h"
#include "platform/blocks/Execute.h"
#include "platform/blocks/FileSaveDialog.h"
#include "platform/blocks/FirFilter.h"
#include "platform/blocks/IdleBlocks.h"
#include "platform/blocks/MathBlocks.h"
#include "platform/blocks/ReadFile.h"
#include "platform/blocks/TimerBlock.h"
#include "platform/blocks/User.h"
#include "platform/blocks/Wiring.h"

namespace {

using blocktest::Rig;
using namespace std::chrono_literals;

// Collects what a block raises on one event, through a real wire into a User block.
struct Tap {
  blocks::User user;
  std::vector<core::Value> got;
  // The handler captures this, so a Tap must stay at its address while its block can still run.
  // The name has to match the target in the wire table.
  Tap(vb::Form& f, std::string name) : user(f, std::move(name)) {
    user.onRunBlock = [this] { got.push_back(user.input()); };
  }
};

TEST(CountBlock, ControlInAddsOneResetSetsBackAndEachRaisesTheCount) {
  Rig rig;
  auto& f = rig.form("Form1");
  blocks::Count count(f, "Count1");
  Tap tap(f, "Tap");
  static constexpr std::array<blocks::WireSpec, 1> t{{{3, "Form1.Count1.StatusReady:Value", "Form1.Tap.InputX"}}};
  blocks::activateWiring(rig.app, t);
  // Traces to 1, 2, 0, 1: the reset raises its zero as well, and the next ControlIn counts up from
  // it.
  for (const char* m : {"ControlIn", "ControlIn", "Reset", "ControlIn"}) EXPECT_TRUE(count.deliver(m, {}));
  EXPECT_FALSE(count.deliver("Nope", {}));
  EXPECT_EQ(tap.got, (std::vector<core::Value>{int32_t(1), int32_t(2), int32_t(0), int32_t(1)}));
}

TEST(MathBlocks, EachInputRaisesTheResultAndDivideByZeroRaisesNothing) {
  struct Step {
    const char* member;
    double in;
    std::vector<double> raised;  // what the tap has after the step
  };
  Rig rig;
  auto& f = rig.form("Form1");
  blocks::CBMultiply mul(f, "Mul");
  blocks::CBDivide div(f, "Div");
  Tap tapMul(f, "TapMul"), tapDiv(f, "TapDiv");
  // Setting the operand this early keeps its own result out of tapMul, so the list below holds
  // just the product 2.5 * -1.
  mul.setInputY(-1);  // the stored operand, set before the wiring
  div.setInputX(1);
  static constexpr std::array<blocks::WireSpec, 2> t{{
      {4, "Form1.Mul.StatusReady:Value", "Form1.TapMul.InputX"},
      {20, "Form1.Div.StatusReady:Value", "Form1.TapDiv.InputX"},
  }};
  blocks::activateWiring(rig.app, t);
  mul.deliver("InputX", core::Value(2.5f));
  EXPECT_EQ(tapMul.got, (std::vector<core::Value>{-2.5}));

  // The expected lists accumulate: 1 / 4 adds 0.25, the zero divisor adds nothing, and 1 / 0.5
  // adds 2.0, which shows that the block still works after the zero.
  const Step steps[] = {{"InputY", 4, {0.25}}, {"InputY", 0, {0.25}}, {"InputY", 0.5, {0.25, 2.0}}};
  for (const Step& s : steps) {
    div.deliver(s.member, core::Value(s.in));
    std::vector<core::Value> want(s.raised.begin(), s.raised.end());
    EXPECT_EQ(tapDiv.got, want) << s.member << " " << s.in;
  }
  EXPECT_EQ(div.result(), 2.0);
}

TEST(CBAdd, SumsBothOperands) {
  Rig rig;
  blocks::CBAdd add(rig.form("Form1"), "CBAdd1");
  // The operands arrive as a float and an integer; both are converted before the sum, -3 + 5 = 2.
  add.deliver("InputX", core::Value(-3.0f));
  add.deliver("InputY", core::Value(int32_t(5)));
  EXPECT_EQ(add.result(), 2.0);
}

TEST(ErrorMapBlock, RaisesOurTextForTheCode) {
  struct Case {
    core::Value code;
    const char* text;
  };
  // Fractional codes round to the nearest integer, so 2.6 gives 3, and 1e12 is clamped to the
  // largest 32-bit integer instead of overflowing.
  const Case cases[] = {{int32_t(0), "No error"}, {int32_t(3), "Error 3"}, {int32_t(-7), "Error -7"},
                        {2.6, "Error 3"},         {1e12, "Error 2147483647"}};
  Rig rig;
  auto& f = rig.form("Form1");
  blocks::CBErrorMap map(f, "CBErrorMap1");
  Tap tap(f, "Tap");
  static constexpr std::array<blocks::WireSpec, 1> t{{{58, "Form1.CBErrorMap1.StatusReady:ErrorMessage", "Form1.Tap.InputX"}}};
  blocks::activateWiring(rig.app, t);
  for (const Case& c : cases) {
    map.deliver("ErrorCode", c.code);
    // Stops the test here if nothing was raised, since back() on an empty vector is undefined.
    ASSERT_FALSE(tap.got.empty());
    EXPECT_EQ(tap.got.back(), core::Value(std::string(c.text)));
  }
  // One raise per delivered code; a duplicate would pass the check of the last value above but not
  // this one.
  EXPECT_EQ(tap.got.size(), std::size(cases));
}

TEST(FirFilterBlock, ConvolvesAndContinuesTheStreamAcrossInputs) {
  Rig rig;
  blocks::CFIRFilter fir(rig.form("Form1"), "CFIRFilter1");
  const std::vector<float> signal{1, 0, 0, 2, -1, 4, 0.5f};
  fir.setInput(signal);
  EXPECT_EQ(fir.output(), signal);  // no coefficients: passes through

  // A single 1 followed by zeros returns the coefficients in order. The first output is exactly
  // 0.5, so the 4 and 0.5 that ended the passed-through signal have left nothing in the filter's
  // history.
  fir.setCoefficients({0.5f, 0.25f, 2.0f});
  fir.setInput({1, 0, 0, 0});
  EXPECT_EQ(fir.output(), (std::vector<float>{0.5f, 0.25f, 2.0f, 0.0f}));

  // Fed in pieces of 3, 1 and 3 it gives what it gives fed all at once.
  fir.reset();
  fir.setInput(signal);
  // Taken as a copy, because the later inputs replace the block's output.
  const std::vector<float> whole = fir.output();
  ASSERT_EQ(whole.size(), signal.size());
  fir.reset();
  std::vector<float> pieces;
  // Three coefficients reach two samples back. The middle piece has only one sample, so the last
  // piece needs history from both earlier ones.
  for (auto [from, to] : {std::pair{0, 3}, std::pair{3, 4}, std::pair{4, 7}}) {
    fir.setInput(std::vector<float>(signal.begin() + from, signal.begin() + to));
    EXPECT_EQ(fir.output().size(), size_t(to - from));
    pieces.insert(pieces.end(), fir.output().begin(), fir.output().end());
  }
  EXPECT_EQ(pieces, whole);
  // Newest sample first: 0.5 * 4 - 0.25 + 2 * 2 = 5.75, using samples 5, 4 and 3.
  EXPECT_FLOAT_EQ(whole[5], 0.5f * 4 + 0.25f * -1 + 2.0f * 2);

  fir.setInput({});
  EXPECT_TRUE(fir.output().empty());
}

TEST(TimerBlockTest, TicksWhileEnabledCountingSinceResetAndFollowsTimerEnabled) {
  Rig rig;
  auto& f = rig.form("Form11");
  blocks::TimerBlock timer(f, "Timer2");
  Tap tap(f, "User2");
  static constexpr std::array<blocks::WireSpec, 1> t{{{124, "Form11.Timer2.StatusReady:LoopIndex", "Form11.User2.InputX"}}};
  blocks::activateWiring(rig.app, t);
  timer.setInterval(100);
  rig.loop.advance(1s);
  EXPECT_TRUE(tap.got.empty());  // not enabled

  timer.setEnabled(true);
  // Ticks fall at 100, 200 and 300 ms, leaving 50 ms of the next interval already elapsed.
  rig.loop.advance(350ms);
  EXPECT_EQ(tap.got, (std::vector<core::Value>{int32_t(1), int32_t(2), int32_t(3)}));

  // Reset at 350 ms: count back to 0, a fresh interval from now, still enabled.
  timer.setReset(true);
  EXPECT_TRUE(timer.enabled());
  // Without a fresh interval the next tick would come 50 ms after the reset, inside this step.
  rig.loop.advance(99ms);
  EXPECT_EQ(tap.got.size(), 3u);
  rig.loop.advance(1ms);
  EXPECT_EQ(tap.got.back(), core::Value(int32_t(1)));

  timer.deliver("TimerEnabled", core::Value(false));
  rig.loop.advance(1s);
  EXPECT_EQ(tap.got.size(), 4u);
  timer.deliver("TimerEnabled", core::Value(true));
  // An interval of zero gives no ticks even though the timer has just been enabled again.
  timer.setInterval(0);
  rig.loop.advance(1s);
  EXPECT_EQ(tap.got.size(), 4u);
}

TEST(TimerBlockTest, HandlerThatDisablesItsTimerStopsTheTicks) {
  Rig rig;
  auto& f = rig.form("Form11");
  blocks::TimerBlock timer(f, "Timer2");
  blocks::User user(f, "User2");
  int runs = 0;
  // Closes a loop: the tick runs this handler, its output false goes over the second wire to
  // TimerEnabled, and the timer is switched off from within its own tick. Ten intervals pass
  // below, yet it runs once.
  user.onRunBlock = [&] {
    ++runs;
    user.setOutput(core::Value(false));
  };
  static constexpr std::array<blocks::WireSpec, 2> t{{
      {124, "Form11.Timer2.StatusReady:LoopIndex", "Form11.User2.InputX"},
      {125, "Form11.User2.StatusReady:Value", "Form11.Timer2.TimerEnabled"},
  }};
  blocks::activateWiring(rig.app, t);
  timer.setInterval(1000);
  timer.setEnabled(true);
  rig.loop.advance(10s);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(timer.enabled());
}

TEST(ReadFileBlock, ReadsLinesOfTheMappedFileAndStaysSilentWhenMissing) {
  struct Case {
    const char* name;
    const char* bytes;  // nullptr: no file
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"crlf", "first\r\n\r\nthird\r\n", {"first", "", "third"}},
      {"lf, no final newline", "1\n2", {"1", "2"}},
      {"empty", "", {}},
      {"missing", nullptr, {}},
  };
  // A new Rig per case gives each its own temporary drive, so the missing file cannot be found as
  // a leftover of an earlier case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    auto& f = rig.form("Form1");
    blocks::CBReadFile reader(f, "CBReadFile4");
    Tap tap(f, "Tap");
    static constexpr std::array<blocks::WireSpec, 1> t{{{65, "Form1.CBReadFile4.StatusReady:Value", "Form1.Tap.InputX"}}};
    blocks::activateWiring(rig.app, t);
    // The folder is lower case here and upper case in the block's file name, so the path mapping
    // has to bridge the difference.
    if (c.bytes) rig.writeFile("zar/CalLib.txt", c.bytes);
    reader.setFileName("C:\\ZAR\\CalLib.txt");
    EXPECT_EQ(reader.perform(), c.bytes != nullptr);
    EXPECT_EQ(reader.lines(), c.lines);
    // An empty file still counts as read and raises one empty list; a missing one raises nothing.
    if (c.bytes)
      EXPECT_EQ(tap.got, (std::vector<core::Value>{c.lines}));
    else
      EXPECT_TRUE(tap.got.empty());
  }
}

TEST(ReadFileBlock, AFileThatDisappearsEmptiesTheLines) {
  Rig rig;
  rig.writeFile("zar/x.txt", "a\r\n");
  blocks::CBReadFile reader(rig.form("Form1"), "R");
  reader.deliver("FileName", core::Value(std::string("c:\\zar\\x.txt")));
  reader.deliver("ControlIn", {});
  EXPECT_EQ(reader.lines(), (std::vector<std::string>{"a"}));
  std::filesystem::remove(rig.drive.root() / "zar/x.txt");
  // The failed read must drop the "a" from the first one, or stale lines would pass for the file's
  // content.
  reader.perform();
  EXPECT_TRUE(reader.lines().empty());
}

TEST(ExecuteBlock, RunsTheMappedCommandAndReportsWhetherItStarted) {
  Rig rig;
  blocks::CBExecute exec(rig.form("Form5"), "CBExecute1");
  exec.setCommand("C:\\WINDAQ\\windaq32.exe");
  std::vector<bool> reported;
  exec.onRun = [&](bool started) { reported.push_back(started); };
  EXPECT_TRUE(exec.deliver("ControlIn", {}));
  // A refused start is still recorded by the launcher, hence two launches below but only one
  // reported as started.
  rig.launcher.setAnswer(false);
  EXPECT_FALSE(exec.run());
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
  ASSERT_EQ(rig.launcher.launched().size(), 2u);
  EXPECT_EQ(rig.launcher.launched()[0], rig.runtime.paths().toNative("C:\\WINDAQ\\windaq32.exe"));
  EXPECT_EQ(rig.launcher.launched()[0].filename(), "windaq32.exe");

  // An empty command fails before it reaches the launcher, which would have answered true; the
  // launch count stays at two.
  exec.setCommand("");
  rig.launcher.setAnswer(true);
  EXPECT_FALSE(exec.run());
  EXPECT_EQ(rig.launcher.launched().size(), 2u);
}

TEST(SaveDialogBlock, ChosenPathIsKeptAndRaisedCancelKeepsTheName) {
  Rig rig;
  auto& f = rig.form("Form8");
  blocks::CbFileSaveDlg dlg(f, "CbFileSaveDlg1");
  blocktest::TextHolder box(f, "TextBox1");
  Tap cancelled(f, "Cancelled");
  static constexpr std::array<blocks::WireSpec, 2> t{{
      {28, "Form8.CbFileSaveDlg1.OKChosen:TrueProperty", "Form8.TextBox1.Text"},
      {0, "Form8.CbFileSaveDlg1.Cancel", "Form8.Cancelled.InputX"},
  }};
  blocks::activateWiring(rig.app, t);
  dlg.setTitle("Save trend file");
  dlg.setFileName("C:\\zar\\trend.txt");
  dlg.setExtension("txt");
  dlg.setFilter("Text files (*.txt)");

  // Answers one show() only; the second finds the queue empty and counts as cancelled.
  rig.dialogs.queueSave(std::string("C:\\zar\\mouse7.txt"));
  EXPECT_TRUE(dlg.show());
  EXPECT_EQ(dlg.fileName(), "C:\\zar\\mouse7.txt");
  // The wire carries the value true, not the chosen path, which is read from fileName().
  EXPECT_EQ(box.text, core::Value(true));

  EXPECT_FALSE(dlg.show());  // nothing scripted: cancelled
  EXPECT_EQ(dlg.fileName(), "C:\\zar\\mouse7.txt");
  EXPECT_EQ(box.textSets, 1);
  EXPECT_EQ(cancelled.got.size(), 1u);

  ASSERT_EQ(rig.dialogs.saveRequests().size(), 2u);
  const auto& r = rig.dialogs.saveRequests()[0];
  EXPECT_EQ(r.title, "Save trend file");
  EXPECT_EQ(r.fileName, "C:\\zar\\trend.txt");
  EXPECT_EQ(r.extension, "txt");
  EXPECT_EQ(r.filter, "Text files (*.txt)");
  // The second dialog opened with the path chosen in the first.
  EXPECT_EQ(rig.dialogs.saveRequests()[1].fileName, "C:\\zar\\mouse7.txt");
}

TEST(IdleBlocks, ResolveInTheWireTable) {
  Rig rig;
  auto& f1 = rig.form("Form1");
  auto& f8 = rig.form("Form8");
  blocktest::Source text(f1, "TextBox1");
  blocks::CBWriteFile writer(f1, "CBWriteFile1");
  blocks::Inhibit inhibit(f8, "Inhibit1");
  blocks::CbFileSaveDlg dlg(f8, "CbFileSaveDlg1");
  static constexpr std::array<blocks::WireSpec, 2> t{{
      {47, "Form1.TextBox1.DataReady:Text", "Form1.CBWriteFile1.FileName"},
      {116, "Form8.Inhibit1.ControlOut", "Form8.CbFileSaveDlg1.ControlIn"},
  }};
  EXPECT_NO_THROW(blocks::activateWiring(rig.app, t));
  // The name passes over the wire to the writer, but setting it does not make the writer render.
  text.set(core::Value(std::string("RTstore.txt")));
  EXPECT_EQ(writer.fileName(), "RTstore.txt");
  EXPECT_FALSE(writer.rendered());
  EXPECT_TRUE(rig.dialogs.saveRequests().empty());
}

}  // namespace
