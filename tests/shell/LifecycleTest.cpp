// The windows' shared lifecycle: every window made once although the wiring is activated by each,
// the close box that hides while another window is visible and ends the program with the last,
// and the two roads to the end, which close every open file with what was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "monitor/Form28.h"
#include "monitor/Form34.h"
#include "monitor/Form4.h"
#include "monitor/Form7.h"
#include "monitor/Form9.h"
#include "platform/blocks/Wiring.h"
#include "platform/vbrt/TextFile.h"
#include "setup/Form2.h"
#include "shell/Form1.h"
#include "shell/Form14.h"
#include "shell/Form5.h"
#include "state/WireTable.h"
#include "support/Harness.h"
#include "support/SetupRoad.h"

namespace vantrel {
namespace {

using test::Harness;
using test::HarnessOptions;
using test::unstarted;

using Pick = vb::Form& (*)(System&);
vb::Form& form1(System& s) { return s.Form1; }
vb::Form& form2(System& s) { return s.Form2; }
vb::Form& form4(System& s) { return s.Form4; }
vb::Form& form5(System& s) { return s.Form5; }
vb::Form& form14(System& s) { return s.Form14; }

std::string readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LifecycleLoad, EveryWindowLoadsOnceWhileEachActivatesTheWiring) {
  Harness h(unstarted());
  System& s = h.sys;
  int activations = 0;
  size_t existingAtFirst = 0;
  s.setWiringActivation([&] {
    if (activations++ == 0) existingAtFirst = s.existing().size();
    blocks::activateWiring(s, wireTable());
  });
  ASSERT_TRUE(h.start());

  // 31 windows have the shared Load handling (all but Form24 and Form25); the innermost runs
  // first, when every window already exists.
  EXPECT_EQ(activations, 31);
  EXPECT_EQ(existingAtFirst, s.forms().size());
  EXPECT_EQ(s.existing().size(), s.forms().size());
  EXPECT_EQ(s.bus().wireCount(), 82u);  // the wires the table lists, each resolved once
  // Lists that a window's own Load fills, once.
  EXPECT_EQ(s.Form2.Combo1.listCount(), 71);
  EXPECT_EQ(s.Form2.Combo2.listCount(), 111);
  EXPECT_EQ(s.Form7.Combo1.listCount(), 161);
  EXPECT_EQ(s.Form28.Combo1.listCount(), 4);

  // One event is carried once along its wire, however often the wiring was activated.
  const uint64_t before = s.bus().deliveries();
  h.launcher.setAnswer(true);
  h.press(s.Form5.CommandButton1);  // "Open Windaq", wired to the execute block
  EXPECT_EQ(s.bus().deliveries() - before, 1u);
  EXPECT_EQ(h.launcher.launched().size(), 1u);
}

TEST(LifecycleLoad, OnePressOfStartResetReachesTheScanOnce) {
  const struct {
    const char* what;
    Pick window;
    blocks::CommandButton& (*button)(System&);
  } cases[] = {
      {"Form4", form4, [](System& s) -> blocks::CommandButton& { return s.Form4.CommandButton1; }},
      {"Form9", [](System& s) -> vb::Form& { return s.Form9; },
       [](System& s) -> blocks::CommandButton& { return s.Form9.CommandButton1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h(test::simulatedBoards());
    System& s = h.sys;
    ASSERT_FALSE(h.ended());
    h.act([&] { c.window(s).Show(); });
    ASSERT_FALSE(h.simulation.oximeter->scanning());

    // The handler's own wired writes (the drive sliders to their outputs) come with every run;
    // run from code first, it shows how many they are, and starts nothing.
    uint64_t before = s.bus().deliveries();
    h.act([&] { c.button(s).onClick(); });
    const uint64_t handlerDeliveries = s.bus().deliveries() - before;
    ASSERT_FALSE(h.simulation.oximeter->scanning());

    before = s.bus().deliveries();
    h.press(c.button(s));
    EXPECT_EQ(s.bus().deliveries() - before, handlerDeliveries + 1);  // the button's one wire, to the scan
    EXPECT_TRUE(s.Form1.AnalogInScan1.running());
    EXPECT_TRUE(h.simulation.oximeter->scanning());

    // One block per 217 samples at 300 samples per second.
    EXPECT_EQ(h.simulation.oximeter->samplesGenerated(), 0);
    h.advanceMs(724);
    EXPECT_EQ(h.simulation.oximeter->samplesGenerated(), 217);
    h.advanceMs(723);
    EXPECT_EQ(h.simulation.oximeter->samplesGenerated(), 434);
  }
}

// A close box hides its window while another window is visible; the last visible window's
// close box ends the program.
TEST(LifecycleClose, CloseBoxHidesUntilTheLastVisibleWindow) {
  const struct {
    const char* what;
    std::vector<Pick> shown;   // besides the main menu, which the start-up shows
    std::vector<Pick> closed;  // in this order
    std::vector<bool> endedAfter;
  } cases[] = {
      {"main menu alone", {}, {form5}, {true}},
      {"main menu and one other, the other first", {form14}, {form14, form5}, {false, true}},
      {"main menu and one other, the main menu first", {form14}, {form5, form14}, {false, true}},
      {"three windows", {form2, form14}, {form2, form5, form14}, {false, false, true}},
      {"the engine window, once shown, counts", {form1}, {form5, form1}, {false, true}},
      // The monitoring window has no close box: it stays, and so keeps the main menu's close
      // from ending anything.
      {"a window without a close box", {form4}, {form4, form5, form4}, {false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    System& s = h.sys;
    ASSERT_TRUE(s.Form5.visible());
    h.act([&] {
      for (Pick p : c.shown) p(s).Show();
    });
    ASSERT_EQ(s.visibleCount(), int16_t(1 + c.shown.size()));
    for (size_t i = 0; i < c.closed.size(); ++i) {
      vb::Form& w = c.closed[i](s);
      SCOPED_TRACE("close " + w.name());
      const bool closable = w.closeBox();
      h.close(w);
      EXPECT_EQ(h.ended(), c.endedAfter[i]);
      if (!h.ended()) {
        EXPECT_EQ(w.visible(), !closable);
        EXPECT_TRUE(w.exists());
      }
    }
    if (h.ended()) {
      // The engine window's Unload handling ran: it unloads the other windows, then ends.
      for (vb::Form* f : {&form2(s), &form4(s), static_cast<vb::Form*>(&s.Form34)})
        EXPECT_FALSE(f->exists()) << f->name();
    }
  }
}

TEST(LifecycleClose, WindowHiddenByItsCloseBoxShowsItsValuesAgain) {
  Harness h;
  System& s = h.sys;
  h.act([&] { s.Form2.Show(); });
  h.select(s.Form2.Combo1, 5);
  const std::string picked = s.Form2.Combo1.text();
  ASSERT_FALSE(picked.empty());

  h.close(s.Form2);
  ASSERT_FALSE(s.Form2.visible());
  h.act([&] { s.Form2.Show(); });
  h.close(s.Form5);
  ASSERT_FALSE(s.Form5.visible());
  h.act([&] { s.Form5.Show(); });

  ASSERT_FALSE(h.ended());
  EXPECT_EQ(s.Form2.Combo1.listIndex(), 5);
  EXPECT_EQ(s.Form2.Combo1.text(), picked);
  EXPECT_EQ(s.Form2.Combo1.listCount(), 71);  // shown again, not loaded again
  EXPECT_EQ(s.Form5.Text1.text(), "Vantrel and Multiplexer not Detected");
}

// Either road to the end closes an open file with every line written, and discards the trend
// arrays.
TEST(LifecycleEnd, EveryRoadClosesOpenFilesWithWhatWasWritten) {
  const struct {
    const char* what;
    std::vector<Pick> shown;
    std::vector<Pick> hidden;
    std::function<void(Harness&)> end;
  } roads[] = {
      {"Close Program", {}, {}, [](Harness& h) { h.press(h.sys.Form5.Command4); }},
      {"Close Program with other windows visible", {form2, form4, form14}, {},
       [](Harness& h) { h.press(h.sys.Form5.Command4); }},
      {"the main menu's close box", {}, {}, [](Harness& h) { h.close(h.sys.Form5); }},
      {"the engine window's close box", {form1}, {form5}, [](Harness& h) { h.close(h.sys.Form1); }},
  };
  for (const auto& r : roads) {
    SCOPED_TRACE(r.what);
    Harness h;
    System& s = h.sys;
    h.act([&] {
      for (Pick p : r.shown) p(s).Show();
      for (Pick p : r.hidden) p(s).Hide();
    });
    s.Globals.TrendBlock.TrendBlockHR = {300.0f, 310.0f};
    s.Globals.TrendHistory.HistSpO2[999] = 97.0f;
    const auto path = h.drive.native("C:\\zar\\Kavid Text Files\\open.txt");
    vbrt::TextFileWriter file(h.runtime, path, vbrt::TextFileWriter::Mode::Output);
    file.writeLine("\"header\"");
    file.writeLine("1,2,3");

    r.end(h);

    ASSERT_TRUE(h.ended());
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(h.runtime.openFileCount(), 0u);
    EXPECT_EQ(readBytes(path), "\"header\"\r\n1,2,3\r\n");
    EXPECT_TRUE(s.Globals.TrendBlock.TrendBlockHR.empty());
    EXPECT_EQ(s.Globals.TrendHistory.HistSpO2[999], 0.0f);
    EXPECT_TRUE(h.dialogs.messages().empty());  // no question is asked
  }
}

// Ending the program while a subject is monitored leaves the boards as they are.
TEST(LifecycleEnd, CloseProgramDuringMonitoringSendsNothingToTheBoards) {
  Harness h(test::simulatedBoards());
  System& s = h.sys;
  test::toMonitoring(h);
  h.press(s.Form4.CommandButton1);
  h.act([&] {
    s.Form1.CSlider2.setValue(0.5f);
    s.Form1.CSlider1.setValue(0.75f);
  });
  s.Globals.MonitoringStopped = false;
  h.advance(2.0);
  ASSERT_TRUE(h.simulation.oximeter->scanning());
  ASSERT_EQ(h.simulation.oximeter->ledDrive(0), 0.5f);

  ASSERT_TRUE(s.Form5.visible());  // beneath the monitoring window
  h.press(s.Form5.Command4);

  ASSERT_TRUE(h.ended());
  EXPECT_TRUE(h.simulation.oximeter->scanning());
  EXPECT_EQ(h.simulation.oximeter->ledDrive(0), 0.5f);
  EXPECT_EQ(h.simulation.oximeter->ledDrive(1), 0.75f);
  EXPECT_EQ(h.simulation.multiplexer->selectedSubject(), 1);
  EXPECT_TRUE(h.dialogs.messages().empty());
}

}  // namespace
}  // namespace vantrel
