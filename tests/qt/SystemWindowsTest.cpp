// Every window of the system renders: a top-level window per form, a widget for every control
// that is drawn, and each paints. Started on the simulated boards, the windows the operator can
// reach show their captions and texts on the screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <chrono>
#include <string>
#include <vector>

#include "platform/qt/Renderer.h"
#include "platform/vb/Form.h"
#include "support/Harness.h"

namespace {

using namespace std::chrono_literals;

// Checks the system's forms through the renderer in two passes. The first leaves the system
// unstarted, walks the forms it owns, brings each window up to date by hand and compares widgets,
// title and picture with the model. The second starts on simulated boards, shows the forms from a
// table one after another and reads the text of each sampled control through shownText. The table
// is plain data, so a further window or text is covered by adding a row.
TEST(QtSystemWindows, EveryWindowRenders) {
  vantrel::test::HarnessOptions options;
  options.start = false;
  vantrel::test::Harness h(options);
  qtui::Renderer renderer(h.sys, 0ms);
  // Without this an empty list would let the test pass with nothing checked.
  ASSERT_FALSE(h.sys.forms().empty());
  for (vb::Form* f : h.sys.forms()) {
    qtui::FormWindow* w = renderer.window(*f);
    ASSERT_NE(w, nullptr) << f->name();
    for (vb::Control* c : f->controls())
      EXPECT_EQ(renderer.widget(*c) != nullptr, c->rendered()) << f->name() << "." << c->key();
    // No event loop turns here, so the window and each control's adapter are updated directly;
    // title and picture are read only after that.
    w->sync();
    for (const auto& a : w->adapters()) a->refresh();
    EXPECT_EQ(w->windowTitle().toStdString(), f->caption()) << f->name();
    EXPECT_FALSE(w->grab().toImage().isNull()) << f->name();
  }
}

// What a widget shows as its text, whatever its kind.
std::string shownText(const QWidget* w) {
  // Push buttons, check boxes and radio buttons share this base. A failed cast gives null and the
  // next kind is tried; none of these kinds derives from another, so their order does not matter.
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().toStdString();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text().toStdString();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text().toStdString();
  if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->toPlainText().toStdString();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText().toStdString();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title().toStdString();
  return "<no text>";
}

struct Sample {
  const char* control;
  int16_t index;  // -1: not in an array
  std::string text;
};

// The window is the name used to look the form up, the caption is the title expected on the
// screen. With no samples, only title, visibility and painting are checked.
struct Reachable {
  const char* window;
  const char* caption;
  std::vector<Sample> samples;
};

// The degree sign in UTF-8, the encoding toStdString returns. It is a constant of its own because
// a hex escape takes in every hex digit that follows: with "C" or "F" in the same literal, the
// letter would become part of the number.
const std::string kDegree = "\xC2\xB0";

// The windows the operator reaches without a board fault, with texts the operator reads there.
const std::vector<Reachable>& reachable() {
  static const std::vector<Reachable> windows = {
      {"Form5", "Vantrel Main",
       {{"Command3", -1, "Monitor Subject"}, {"CommandButton2", -1, "Free Training"},
        {"CommandButton1", -1, "Open Windaq"}, {"Command4", -1, "Close Program"}, {"Label6", -1, "Version: 1.6"}}},
      {"Form15", "QVT", {{"Command1", -1, "Anesthetized Measurements"}, {"Command2", -1, "Awake Measurements"}}},
      {"Form20", "Subject Selection",
       {{"Label1", -1, "Choose the subject that you wish to monitor:"}, {"Command2", -1, "Adult Mouse"},
        {"Frame2", -1, "Rat"}}},
      {"Form18", "Sensor Selection", {{"Label2", -1, "Select a sensor:"}}},
      {"Form21", "Weight Verification", {}},
      {"Form22", "Sizing Chart", {{"Command1", -1, "Back to Subject Selection"}}},
      {"Form23", "Sensor Check",
       {{"Label1", -1, "Did you change sensor size or type?"}, {"Command1", -1, "YES"}, {"Command2", -1, "NO"}}},
      {"Form4", "Monitor Subject",
       {{"CommandButton1", -1, "Start/Reset"}, {"Command1", -1, "Main Menu"}, {"Command2", -1, "Summary"},
        {"Command13", -1, "Multiplexer Menu"}, {"Command15", -1, "View Temperature Window"},
        {"Check9", -1, "Cruise Control ON"}, {"Check11", -1, "Show Error Coded Data"}, {"Text20", -1, "1"}}},
      {"Form9", "Basic Monitoring",
       {{"CommandButton1", -1, "Start/Reset"}, {"Command3", -1, "Main Menu"}, {"Command1", -1, "Premium Monitoring"},
        {"Command13", -1, "Multiplexer Menu"}, {"Text20", -1, "1"}}},
      {"Form7", "High and Low Alarm Values",
       {{"Check9", -1, "Enable Distention Compare Alarm"}, {"Option1", -1, kDegree + "C"},
        {"Option2", -1, kDegree + "F"}, {"Combo15", -1, "43"}, {"Combo16", -1, "32"}, {"Combo10", -1, "100 %"}}},
      {"Form26", "Temperature (C)", {{"Command4", -1, "Options"}, {"Command3", -1, "Close"}}},
      {"Form28", "Manual Multiplexer", {{"Option1", 0, "Subject 1"}, {"Option1", 15, "Subject 16"}}},
      {"Form30", "Auto Cycle Summary", {{"Command2", -1, "Skip Subject"}, {"Command1", -1, "Subject Selection"}}},
      {"Form34", "QVT Scheduler", {{"Check2", -1, "AUTO TIMER START"}, {"Label2", -1, "Time ON (minutes):"}}},
      {"Form11", "Quick Averaging Diagnostics",
       {{"Command1", -1, "Begin Diagnostics"}, {"Option2", -1, "New File"}, {"Option1", -1, "Append to File"}}},
      {"Form8", "Save File Type", {{"Command1", -1, "Text File"}, {"Command2", -1, "Windaq File"}}},
      {"Form10", "Breath Pleth", {}},
      {"Form14", "QVT", {{"Command1", -1, "Continue"}}},
      {"Form19", "Insufficient Light",
       {{"Text1", -1,
         "To Improve Signals, try the Following:\n\n   1] Squeeze and/or Reposition Sensor\n\n"
         "   2] Replace Sensor\n\n   3] Remove Hair from Sensor Site"},
        {"Command1", -1, "OK"}}},
  };
  return windows;
}

TEST(QtSystemWindows, StartedSystemShowsTheReachableWindowsWithTheirTexts) {
  vantrel::test::Harness h(vantrel::test::simulatedBoards());
  ASSERT_FALSE(h.ended());
  qtui::Renderer renderer(h.sys, 0ms);
  for (const Reachable& r : reachable()) {
    SCOPED_TRACE(r.window);
    vb::Form* f = h.sys.form(r.window);
    ASSERT_NE(f, nullptr);
    h.act([&] { f->Show(); });
    // Widgets are read only after the renderer is flushed and Qt has handled its pending events.
    // Windows shown in earlier rounds are left open.
    renderer.flush();
    QCoreApplication::processEvents();

    qtui::FormWindow* w = renderer.window(*f);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle().toStdString(), r.caption);
    for (const Sample& s : r.samples) {
      SCOPED_TRACE(std::string(s.control) + (s.index >= 0 ? "(" + std::to_string(s.index) + ")" : ""));
      const vb::Control* c = f->control(s.control, s.index);
      ASSERT_NE(c, nullptr);
      const QWidget* widget = renderer.widget(*c);
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(shownText(widget), s.text);
      // Tests the control's own flag, so one inside a container that is hidden at the moment still
      // passes.
      EXPECT_FALSE(widget->isHidden());
    }
    EXPECT_FALSE(w->grab().toImage().isNull());
  }
  // With both boards found the main menu's status line is hidden on the screen too.
  EXPECT_TRUE(renderer.widget(*h.sys.form("Form5")->control("Text1"))->isHidden());
  // Form1 is not in the table, so the loop does not show it; it must not have come up by itself at
  // the start or along with another window.
  EXPECT_FALSE(renderer.window(*h.sys.form("Form1"))->isVisible());
  EXPECT_FALSE(h.ended());
}

}  // namespace
