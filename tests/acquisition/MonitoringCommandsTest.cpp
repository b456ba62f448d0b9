// "Start/Reset", "Pause" and "Stop" of both monitoring windows on the simulated boards: the
// sensor presets, what each start does after each command, the kept drives, the refused Stop.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "monitor/Form11.h"
#include "monitor/Form26.h"
#include "monitor/Form28.h"
#include "monitor/Form34.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "platform/daq/sim/AnalogOutBoard.h"
#include "platform/daq/sim/OximeterBoard.h"
#include "setup/Form18.h"
#include "setup/Form23.h"
#include "support/SetupRoad.h"
#include "shell/Form1.h"
#include "shell/Form5.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

enum class Window { Monitoring, Compact };
const char* nameOf(Window w) { return w == Window::Monitoring ? "Form4" : "Form9"; }

// A started system on the simulated boards and the three commands of either window.
struct Rig {
  Rig() : h(test::simulatedBoards()), s(h.sys), e(s.Form1), g(s.Globals) {}

  // The click handlers are called directly, so a test can use either window without first bringing
  // it up.
  void start(Window w) {
    h.act([&] { w == Window::Monitoring ? s.Form4.CommandButton1_Click() : s.Form9.CommandButton1_Click(); });
  }
  void pause(Window w) {
    h.act([&] { w == Window::Monitoring ? s.Form4.CommandButton2_Click() : s.Form9.CommandButton2_Click(); });
  }
  void stop(Window w) {
    h.act([&] { w == Window::Monitoring ? s.Form4.CommandButton3_Click() : s.Form9.CommandButton3_Click(); });
  }
  // The switches are the bits of the gain code, with weights 1, 2 and 4 for switches 1, 2 and 9.
  // Code 3 means that 1 and 2 are on and 9 is off.
  int redCode() const {
    return int(e.CToggleSwitch1.value()) + 2 * int(e.CToggleSwitch2.value()) + 4 * int(e.CToggleSwitch9.value());
  }
  int irCode() const {
    return int(e.CToggleSwitch3.value()) + 2 * int(e.CToggleSwitch4.value()) + 4 * int(e.CToggleSwitch10.value());
  }
  // Switch 8 must be the one switch on among 5 to 8, and the number and text kept beside the
  // switches must agree with it.
  bool stepOne() const {
    return e.CToggleSwitch8.value() && !e.CToggleSwitch7.value() && !e.CToggleSwitch6.value() &&
           !e.CToggleSwitch5.value() && e.currentgain == 1 && e.Text3.text() == "1";
  }
  float analogOutVolts(int channel) const { return h.simulation.analogOut->level(channel); }

  // Declared before the references because members are initialised in order of declaration, and s,
  // e and g refer into this harness's system.
  test::Harness h;
  System& s;
  Form1& e;
  Globals& g;
};

class Commands : public ::testing::Test, protected Rig {};

// Each sensor's row on each window.
TEST_F(Commands, StartAppliesTheWindowsPresetsForTheAttachedSensor) {
  struct Row {
    SensorType sensor;
    // One code serves both colours, as the presets set red and infrared alike.
    int code, acLimit;
    // The highest goal the light loop may climb to. Collar and throat sensors start at 0.8, well
    // below it, while thigh, paw and foot sensors start at it.
    float goalMax;
    double red, ir;  // the decimals: the sliders hold the nearest floats, the outputs these
    float goal;
  };
  const Row monitoring[] = {
      {SensorType::SmallCollar, 3, 3, 2.0f, 0.3, 0.1, 0.8f}, {SensorType::RatCollar, 3, 3, 2.0f, 1.0, 1.0, 0.8f},
      {SensorType::SmallThroat, 3, 8, 2.0f, 0.3, 0.1, 0.8f}, {SensorType::RatThroat, 3, 8, 2.0f, 1.0, 1.0, 0.8f},
      {SensorType::Thigh, 0, 6, 3.5f, 1.0, 1.0, 3.5f},       {SensorType::Paw, 0, 6, 3.5f, 1.0, 1.0, 3.5f},
      {SensorType::Foot, 0, 6, 3.5f, 1.0, 1.0, 3.5f},
  };
  // The compact window differs in three places: code 7 instead of 3 for collars and throats, an AC
  // limit of 5 instead of 3 for collars, and goals of 4.0 instead of 3.5 for thigh, paw and foot.
  const Row compact[] = {
      {SensorType::SmallCollar, 7, 5, 2.0f, 0.3, 0.1, 0.8f}, {SensorType::RatCollar, 7, 5, 2.0f, 1.0, 1.0, 0.8f},
      {SensorType::SmallThroat, 7, 8, 2.0f, 0.3, 0.1, 0.8f}, {SensorType::RatThroat, 7, 8, 2.0f, 1.0, 1.0, 0.8f},
      {SensorType::Thigh, 0, 6, 4.0f, 1.0, 1.0, 4.0f},       {SensorType::Paw, 0, 6, 4.0f, 1.0, 1.0, 4.0f},
      {SensorType::Foot, 0, 6, 4.0f, 1.0, 1.0, 4.0f},
  };
  for (Window w : {Window::Monitoring, Window::Compact}) {
    for (const Row& r : w == Window::Monitoring ? std::vector<Row>(std::begin(monitoring), std::end(monitoring))
                                                : std::vector<Row>(std::begin(compact), std::end(compact))) {
      SCOPED_TRACE(std::string(nameOf(w)) + " sensor " + std::to_string(int(r.sensor)));
      // A light path quite unlike any preset, left by a Stop.
      for (auto* sw : {&e.CToggleSwitch1, &e.CToggleSwitch2, &e.CToggleSwitch9, &e.CToggleSwitch3, &e.CToggleSwitch4,
                       &e.CToggleSwitch10, &e.CToggleSwitch5})
        sw->setValue(r.code == 0);
      // With switch 8 off, and switch 5 on in the code 0 rows, stepOne() can hold only if the
      // start sets the step switches itself.
      e.CToggleSwitch8.setValue(false);
      g.ACUpperLimit = 99;
      g.RedDCGoalTolerance = g.IRDCGoalTolerance = 9;
      // A start that follows a Pause would keep the gains and goals, so the row begins from a
      // Stop, which also takes the drives to 0.
      stop(w);
      g.SensorTypeFlags.choose(r.sensor);
      start(w);

      EXPECT_EQ(redCode(), r.code);
      EXPECT_EQ(irCode(), r.code);
      EXPECT_TRUE(stepOne());
      EXPECT_EQ(g.ACUpperLimit, r.acLimit);
      EXPECT_EQ(g.RedDCGoalMax, r.goalMax);
      EXPECT_EQ(g.IRDCGoalMax, r.goalMax);
      EXPECT_EQ(e.RedDCGoal, r.goal);
      EXPECT_EQ(e.IRDCGoal, r.goal);
      EXPECT_EQ(g.RedDCGoalTolerance, 0.5f);
      EXPECT_EQ(g.IRDCGoalTolerance, 0.5f);
      // The float nearest to 0.3 is not the double 0.3. The exact comparisons of the outputs below
      // would therefore fail if the value had reached them through the slider.
      EXPECT_EQ(e.CSlider2.value(), float(r.red));
      EXPECT_EQ(e.CSlider1.value(), float(r.ir));
      // The outputs are written after the sliders, with the decimals themselves.
      EXPECT_EQ(e.AnalogOut1.value(), r.red);
      EXPECT_EQ(e.AnalogOut2.value(), r.ir);
      // The LEDs are driven at these levels on the board.
      EXPECT_FLOAT_EQ(h.simulation.oximeter->ledDrive(0), float(r.red));
      EXPECT_FLOAT_EQ(h.simulation.oximeter->ledDrive(1), float(r.ir));
    }
  }
}

TEST_F(Commands, StartWithoutASensorSelectsStepOneAndKeepsTheGainsAndGoals) {
  g.SensorTypeFlags = {};
  // None of these values is a preset: no row has code 1, a limit of 99 or a goal of 1.25. What
  // still stands after the start was therefore left alone.
  e.CToggleSwitch1.setValue(true);
  e.CToggleSwitch6.setValue(true);
  g.ACUpperLimit = 99;
  e.RedDCGoal = 1.25f;
  start(Window::Monitoring);
  EXPECT_EQ(redCode(), 1);
  EXPECT_TRUE(stepOne());
  EXPECT_EQ(g.ACUpperLimit, 99);
  EXPECT_EQ(e.RedDCGoal, 1.25f);
}

// What a start does after each command before it, on both windows.
TEST_F(Commands, WhatAStartDoesDependsOnTheCommandBefore) {
  using Before = std::function<void(Rig&, Window)>;
  const struct {
    const char* what;
    Before before;
    // The rows follow two flags. Pause sets MonitoringPaused, which suppresses the presets, and
    // drops ClearOnNextStart, which suppresses the clearing. Stop raises ClearOnNextStart and
    // leaves MonitoringPaused, so Pause then Stop clears without presets, while Stop then Pause
    // does neither and leaves the sensor check for a later start.
    bool presets, clears, sensorCheck, checkStillPending;
  } cases[] = {
      {"program start", [](Rig&, Window) {}, true, true, false, false},
      {"a start while running", [](Rig& t, Window w) { t.start(w); }, true, true, false, false},
      {"Pause", [](Rig& t, Window w) { t.start(w), t.pause(w); }, false, false, false, false},
      {"Stop", [](Rig& t, Window w) { t.start(w), t.stop(w); }, true, true, true, false},
      {"Pause, then Stop", [](Rig& t, Window w) { t.start(w), t.pause(w), t.stop(w); }, false, true, true, false},
      {"Stop, then Pause", [](Rig& t, Window w) { t.start(w), t.stop(w), t.pause(w); }, false, false, false, true},
      {"Stop, then the main menu",
       [](Rig& t, Window w) {
         t.start(w), t.stop(w);
         t.h.act([&] { t.s.Form4.Show(); });
         t.h.press(t.s.Form4.Command1);
         t.h.advance(10);
         // A failed ASSERT returns from this lambda alone; the case would still go on to its
         // checks.
         ASSERT_TRUE(t.s.Form5.visible());
       },
       true, true, false, false},
  };
  for (Window w : {Window::Monitoring, Window::Compact}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(nameOf(w)) + ": " + c.what);
      // A new system for each case, since the flags left by one case would decide what the next
      // start does, and "program start" is true just once per system.
      Rig t;
      t.g.SensorTypeFlags.choose(SensorType::SmallCollar);
      c.before(t, w);
      // Markers that a preset, a clearing and the restart would change.
      t.g.ACUpperLimit = 99;
      // A clearing start turns this 97 into 0, whereas the error code set beside it has to
      // survive.
      t.g.TrendHistory.HistSpO2[500] = 97;
      t.g.TrendHistory.HistErrorCode[500] = 4;
      // A restart sets this to 868, four blocks of 217 samples, so a 7 that remains means that no
      // restart took place.
      t.e.transWait = 7;
      t.h.act([&] { t.s.Form23.Hide(); });
      t.start(w);
      // The collar's limit is 3 or 5 depending on the window, so 99 can remain only when no
      // presets were applied.
      EXPECT_EQ(t.g.ACUpperLimit != 99, c.presets) << "presets";
      EXPECT_EQ(t.g.TrendHistory.HistSpO2[500] == 0, c.clears) << "history";
      EXPECT_EQ(t.e.transWait == 868, c.clears) << "restart";
      EXPECT_EQ(t.g.TrendHistory.HistErrorCode[500], 4) << "error codes are never cleared";
      EXPECT_EQ(t.s.Form23.visible(), c.sensorCheck) << "sensor check";
      EXPECT_EQ(t.g.SensorCheckPending, c.checkStillPending);
      // Every start ends running.
      EXPECT_FALSE(t.g.MonitoringStopped);
      EXPECT_FALSE(t.g.MonitoringPaused);
      EXPECT_TRUE(t.g.ClearOnNextStart);
      for (auto* scope : {&t.s.Form4.CScope1, &t.s.Form4.CScope2, &t.s.Form4.CScope3, &t.s.Form4.CScope4})
        EXPECT_TRUE(scope->enabled());
      // The sensor check comes once, at the first clearing start after the Stop.
      t.h.act([&] { t.s.Form23.Hide(); });
      // The start before left ClearOnNextStart set, so this one clears in every case. It brings up
      // the check that a Stop followed by a Pause had left pending.
      t.start(w);
      EXPECT_EQ(t.s.Form23.visible(), c.checkStillPending) << "the next start";
    }
  }
}

// The multiplexer's subject switch runs the monitoring window's start from code.
TEST_F(Commands, TheSubjectSwitchStartsWithTheSubjectsOwnSettingsOrThePresets) {
  g.SensorTypeFlags.choose(SensorType::SmallCollar);
  start(Window::Monitoring);
  const struct {
    const char* what;
    bool saved;
    bool presets;
  } cases[] = {{"a subject with stored settings", true, false}, {"a subject without", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& row = g.SubjectSettings[6];
    // A row of zeros counts as a subject without stored settings, as the second case shows: its
    // switch ends with the collar's code 3.
    row.fill(0);
    if (c.saved) {
      row[1] = row[2] = row[3] = -1;  // red gain code 7
      row[7] = -1;                    // step 1
      // Entries 11 and 12 are the red and infrared drives, and entry 13 ends up as the red goal
      // maximum.
      row[11] = 0.45f;
      row[12] = 0.55f;
      row[13] = row[14] = 1.5f;
    }
    g.ACUpperLimit = 99;
    g.TrendHistory.HistSpO2[10] = 97;
    e.transWait = 7;
    // The switch runs the same start as the button, yet although monitoring is running the history
    // and transWait stay. A change of subject must not wipe the trend.
    h.act([&] { s.Form28.ChangeSubject(6); });
    EXPECT_EQ(g.ACUpperLimit != 99, c.presets);
    EXPECT_EQ(g.TrendHistory.HistSpO2[10], 97) << "the switch's start does not clear";
    EXPECT_EQ(e.transWait, 7);
    EXPECT_FALSE(s.Form23.visible());
    EXPECT_FALSE(g.MonitoringStopped);
    if (c.saved) {
      EXPECT_EQ(redCode(), 7);
      EXPECT_FLOAT_EQ(float(e.AnalogOut1.value()), 0.45f);
      EXPECT_FLOAT_EQ(float(e.AnalogOut2.value()), 0.55f);
      EXPECT_EQ(g.RedDCGoalMax, 1.5f);
    } else {
      EXPECT_EQ(redCode(), 3);
    }
    // Back to subject 1, so that the next case again switches to 6 from another subject.
    h.act([&] { s.Form28.ChangeSubject(1); });
  }
}

// The monitoring window lifts a kept drive below 0.1 to 0.1, so 0.05 comes back as 0.1; the
// compact window returns it as it was. The infrared 0.4 lies above the floor and is the same on
// both.
TEST_F(Commands, AResumePutsTheKeptDrivesBackWithTheMonitoringWindowsFloor) {
  const struct {
    Window w;
    float red, ir;
  } cases[] = {{Window::Monitoring, 0.1f, 0.4f}, {Window::Compact, 0.05f, 0.4f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(nameOf(c.w));
    g.SensorTypeFlags.choose(SensorType::Thigh);
    start(c.w);
    // The light loop has moved the drives and gains since.
    e.CSlider2.setValue(0.05f);
    e.CSlider1.setValue(0.4f);
    e.CToggleSwitch1.setValue(true);
    e.RedDCGoal = 2.25f;
    g.ACUpperLimit = 42;
    pause(c.w);
    EXPECT_EQ(g.SavedRedDrive, 0.05f);
    EXPECT_EQ(g.SavedIRDrive, 0.4f);
    start(c.w);
    EXPECT_EQ(e.CSlider2.value(), c.red);
    EXPECT_EQ(e.CSlider1.value(), c.ir);
    EXPECT_FLOAT_EQ(h.simulation.oximeter->ledDrive(0), c.red);
    EXPECT_FLOAT_EQ(h.simulation.oximeter->ledDrive(1), c.ir);
    // The thigh preset would give code 0, so the 1 from the switch set above proves that the
    // resume applied no presets.
    EXPECT_EQ(redCode(), 1) << "gain switches kept";
    EXPECT_EQ(e.RedDCGoal, 2.25f);
    EXPECT_EQ(g.ACUpperLimit, 42);
  }
}

TEST_F(Commands, PauseKeepsTheSlidersAndPutsEveryOutputAtZero) {
  for (Window w : {Window::Monitoring, Window::Compact}) {
    SCOPED_TRACE(nameOf(w));
    g.SensorTypeFlags.choose(SensorType::SmallCollar);
    start(w);
    // The channels are raised to 2.5 V first, so that the zeros read after the Pause come from its
    // writes and not from the start state.
    for (int ch = 0; ch < 8; ++ch) h.simulation.analogOut->analogOut(ch, 0, 2.5f, {});
    s.Form11.Timer1.setInterval(1000);
    s.Form11.Timer1.setEnabled(true);
    h.advance(3.5);
    ASSERT_GT(s.Form11.Timer1.loopIndex(), 0);
    pause(w);
    // The sliders keep the collar's presets while the outputs drop, so slider and output disagree
    // for as long as the Pause lasts.
    EXPECT_EQ(e.CSlider2.value(), 0.3f);
    EXPECT_EQ(e.CSlider1.value(), 0.1f);
    EXPECT_EQ(e.AnalogOut1.value(), 0.0);
    EXPECT_EQ(e.AnalogOut2.value(), 0.0);
    EXPECT_EQ(h.simulation.oximeter->ledDrive(0), 0.0f);
    EXPECT_EQ(h.simulation.oximeter->ledDrive(1), 0.0f);
    for (int ch = 0; ch < 8; ++ch) EXPECT_EQ(analogOutVolts(ch), 0.0f) << "channel " << ch;
    EXPECT_TRUE(g.MonitoringStopped);
    EXPECT_TRUE(g.MonitoringPaused);
    // This is what turns the next start into a resume, with no clearing of the history and no
    // restart.
    EXPECT_FALSE(g.ClearOnNextStart);
    EXPECT_EQ(s.Form11.Timer1.loopIndex(), 0) << "the auto-run timer starts over";
    EXPECT_TRUE(s.Form11.Timer1.enabled());
    s.Form11.Timer1.setEnabled(false);
  }
}

TEST_F(Commands, APauseTwiceKeepsZeroDrives) {
  const struct {
    Window w;
    float drive;
  } cases[] = {{Window::Monitoring, 0.1f}, {Window::Compact, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(nameOf(c.w));
    g.SensorTypeFlags.choose(SensorType::RatCollar);
    start(c.w);
    pause(c.w);
    pause(c.w);
    // The sliders still stand at 1.0 after the first Pause, so the kept value comes from the
    // outputs, already 0 by then. The second Pause overwrites the drives kept by the first.
    EXPECT_EQ(g.SavedRedDrive, 0.0f);
    EXPECT_EQ(g.SavedIRDrive, 0.0f);
    start(c.w);
    // The resume then brings 0.1 on the monitoring window, by its floor, but 0 on the compact one,
    // where the LEDs stay dark.
    EXPECT_EQ(e.AnalogOut1.value(), double(c.drive));
    EXPECT_EQ(e.AnalogOut2.value(), double(c.drive));
  }
}

TEST_F(Commands, PauseWithoutTheAnalogOutputBoardLeavesItsOutputsAlone) {
  start(Window::Monitoring);
  g.AnalogOutBoardFound = false;
  std::vector<size_t> before;
  // Writes are counted instead of levels being read, because a 0 written to a channel already at 0
  // would not show in its level.
  for (int ch = 0; ch < 8; ++ch) before.push_back(h.simulation.analogOut->writes(ch));
  pause(Window::Monitoring);
  stop(Window::Monitoring);
  for (int ch = 0; ch < 8; ++ch) EXPECT_EQ(h.simulation.analogOut->writes(ch), before[size_t(ch)]);
}

TEST_F(Commands, StopPutsEveryOutputAtZeroAndStopsTheScan) {
  for (Window w : {Window::Monitoring, Window::Compact}) {
    SCOPED_TRACE(nameOf(w));
    g.SensorTypeFlags.choose(SensorType::SmallCollar);
    start(w);
    h.act([&] { e.AnalogInScan1.setStart(true); });
    ASSERT_TRUE(h.simulation.oximeter->scanning());
    for (int ch = 0; ch < 8; ++ch) h.simulation.analogOut->analogOut(ch, 0, 2.5f, {});
    g.MonitoringPaused = true;  // Stop leaves it as it is
    // The time-out's own handler would reset the count at its first tick; only Stop's reset is
    // looked at here.
    s.Form11.User2.onRunBlock = nullptr;
    s.Form11.Timer2.setInterval(1000);
    s.Form11.Timer2.setEnabled(true);
    h.advance(2.5);
    ASSERT_GT(s.Form11.Timer2.loopIndex(), 0);
    stop(w);
    // Unlike Pause, Stop takes the sliders down with the outputs and keeps no level in them.
    EXPECT_EQ(e.CSlider1.value(), 0.0f);
    EXPECT_EQ(e.CSlider2.value(), 0.0f);
    EXPECT_EQ(h.simulation.oximeter->ledDrive(0), 0.0f);
    EXPECT_EQ(h.simulation.oximeter->ledDrive(1), 0.0f);
    for (int ch = 0; ch < 8; ++ch) EXPECT_EQ(analogOutVolts(ch), 0.0f) << "channel " << ch;
    EXPECT_FALSE(e.AnalogInScan1.running());
    EXPECT_FALSE(h.simulation.oximeter->scanning());
    EXPECT_TRUE(g.MonitoringStopped);
    EXPECT_TRUE(g.MonitoringPaused);
    EXPECT_TRUE(g.ClearOnNextStart);
    // Stop does not show the sensor check itself; it leaves this flag, and the next clearing start
    // opens Form23.
    EXPECT_TRUE(g.SensorCheckPending);
    EXPECT_EQ(s.Form11.Timer2.loopIndex(), 0);
    s.Form11.Timer2.setEnabled(false);
    // Left set, it would make the compact window's start in the next pass a resume without
    // presets.
    g.MonitoringPaused = false;
  }
}

// A trend file is never closed by Stop: refused, with only the scheduler switched off, and
// that only on the monitoring window.
TEST_F(Commands, StopIsRefusedWhileATrendFileIsWritten) {
  const struct {
    Window w;
    bool schedulerStaysArmed;
  } cases[] = {{Window::Monitoring, false}, {Window::Compact, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(nameOf(c.w));
    g.SensorTypeFlags.choose(SensorType::SmallCollar);
    start(c.w);
    h.act([&] { e.AnalogInScan1.setStart(true); });
    g.TextRecordingActive = true;
    s.Form34.Check2.setValue(vb::CheckBox::Checked);
    const float red = e.CSlider2.value();
    const double out = e.AnalogOut1.value();
    // Earlier passes leave their messages in the list, so the refusal is counted from here. The
    // ASSERT on the count also keeps back() from being called on an empty list.
    const size_t messages = h.dialogs.messages().size();
    stop(c.w);
    ASSERT_EQ(h.dialogs.messages().size(), messages + 1);
    EXPECT_EQ(h.dialogs.messages().back().title, "QVT");
    EXPECT_EQ(h.dialogs.messages().back().text, "Must stop recording before stopping program");
    EXPECT_EQ(s.Form34.Check2.value() == vb::CheckBox::Checked, c.schedulerStaysArmed);
    // The refusal comes before any part of the Stop: the scan, the stopped flag, the pending check
    // and the drives all stand as before.
    EXPECT_TRUE(e.AnalogInScan1.running());
    EXPECT_TRUE(g.TextRecordingActive);
    EXPECT_FALSE(g.MonitoringStopped);
    EXPECT_FALSE(g.SensorCheckPending);
    EXPECT_EQ(e.CSlider2.value(), red);
    EXPECT_EQ(e.AnalogOut1.value(), out);
    // Recording is ended by hand and the scan stopped, or the second window would begin with the
    // first one's state.
    g.TextRecordingActive = false;
    h.act([&] { e.AnalogInScan1.setStop(true); });
  }
}

TEST_F(Commands, OnlyTheMonitoringWindowsStartClearsTheHoldsAndMotion) {
  for (Window w : {Window::Monitoring, Window::Compact}) {
    SCOPED_TRACE(nameOf(w));
    // The two windows differ in the heart-rate hold and the motion state. The goal flag,
    // waitforcalc and both DC delta thresholds are reset by either start.
    const bool cleared = w == Window::Monitoring;
    g.FFTHRValid = g.GoldenHRHeld = true;
    // Set to a value the start would have to change: the monitoring window puts it back to 0, the
    // compact one leaves 500.
    g.GoldenHR = 500;
    e.redDCMotion = e.IRDCMotion = true;
    g.MotionShown = g.ForcedMotion = true;
    g.MotionHoldCount = 9;
    g.MotionDetected = 1;
    g.DCGoalAdjusted = true;
    e.waitforcalc = 30;
    e.redDCdeltaThres = 0.5f;
    pause(w);  // a resume: no restart, which would clear the heart-rate hold itself
    start(w);
    EXPECT_EQ(g.FFTHRValid, !cleared);
    EXPECT_EQ(g.GoldenHRHeld, !cleared);
    EXPECT_EQ(g.GoldenHR, cleared ? 0.0f : 500.0f);
    EXPECT_EQ(e.redDCMotion, !cleared);
    EXPECT_EQ(g.ForcedMotion, !cleared);
    EXPECT_EQ(g.MotionHoldCount, cleared ? 0 : 9);
    EXPECT_EQ(g.MotionDetected, cleared ? 0.0f : 1.0f);
    EXPECT_FALSE(g.DCGoalAdjusted);
    EXPECT_EQ(e.waitforcalc, 0);
    EXPECT_EQ(e.redDCdeltaThres, 10.0f);
    EXPECT_EQ(e.IrDCdeltaThres, 10.0f);
  }
}

TEST_F(Commands, RestoredSubjectsKeepTheirOffRailJudgementOnTheMonitoringWindowOnly) {
  g.SubjectSettingsRestored = true;
  const struct {
    Window w;
    bool kept;
  } cases[] = {{Window::Monitoring, true}, {Window::Compact, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(nameOf(c.w));
    // Both are set by hand as if the rail check had passed, so a false after the start means the
    // start dropped the judgement.
    e.redDCOK = e.irDCOK = true;
    start(c.w);
    EXPECT_EQ(e.redDCOK, c.kept);
    EXPECT_EQ(e.irDCOK, c.kept);
  }
  // Without restored subjects the monitoring window drops the judgement too, so the flag and the
  // window are both needed to keep it.
  g.SubjectSettingsRestored = false;
  e.redDCOK = true;
  start(Window::Monitoring);
  EXPECT_FALSE(e.redDCOK);
}

TEST_F(Commands, EachCommandBringsTheTemperatureWindowBackWhileItIsOpen) {
  g.TemperatureWindowOpen = true;
  for (Window w : {Window::Monitoring, Window::Compact})
    for (auto command : {&Rig::start, &Rig::pause, &Rig::stop}) {
      // Hidden before each command, so the window can be visible afterwards only because that
      // command showed it.
      h.act([&] { s.Form26.Hide(); });
      (this->*command)(w);
      EXPECT_TRUE(s.Form26.visible()) << nameOf(w);
    }
}

// The start-up's subject switch now runs the real start: the first control word goes out and
// the scopes become usable; the start values then put the drives back to 0 until monitoring.
TEST(CommandsAtStartUp, TheSubjectSwitchsStartSendsTheFirstWordAndEnablesTheScopes) {
  test::Harness h(test::simulatedBoards());
  System& s = h.sys;
  ASSERT_FALSE(h.ended());
  const auto& words = h.simulation.oximeter->controlWords();
  // Building the harness runs the whole start-up, and that has to send exactly one control word.
  ASSERT_EQ(words.size(), 1u);
  EXPECT_TRUE(words.front().accepted);
  EXPECT_EQ(words.front().settings.step(), 1);
  for (auto* scope : {&s.Form4.CScope1, &s.Form4.CScope2, &s.Form4.CScope3, &s.Form4.CScope4})
    EXPECT_TRUE(scope->enabled());
  // The start-up ends stopped although a start has run in it. With ClearOnNextStart set, the
  // operator's first start then applies the presets and clears.
  EXPECT_TRUE(s.Globals.MonitoringStopped);
  EXPECT_TRUE(s.Globals.ClearOnNextStart);
  EXPECT_EQ(s.Form1.AnalogOut1.value(), 0.0);
  EXPECT_FALSE(h.simulation.oximeter->scanning());
}

// The operator's road: "Monitor Subject" through the set-up sequence to the monitoring window,
// then its three buttons as pressed, measured on the simulated boards.
TEST(CommandsOnTheOperatorsRoad, StartPauseResumeAndStopFromTheMonitoringWindow) {
  test::Harness h(test::simulatedBoards());
  System& s = h.sys;
  ASSERT_FALSE(h.ended());
  test::toSensorChoice(h, false, 2);  // anesthetized adult mouse
  // The thigh sensor's monitoring presets are drives of 1.0 and gain code 0, which the checks
  // after "Start/Reset" read back from the board.
  h.press(test::button(s.Form18, 13));  // thigh sensor: straight to monitoring
  ASSERT_TRUE(s.Form4.visible());
  daq::sim::OximeterBoard& board = *h.simulation.oximeter;

  h.press(s.Form4.CommandButton1);  // "Start/Reset"
  EXPECT_TRUE(board.scanning());
  EXPECT_FLOAT_EQ(board.ledDrive(0), 1.0f);
  EXPECT_FLOAT_EQ(board.ledDrive(1), 1.0f);
  EXPECT_EQ(board.latchedSettings().redCode, 0);
  EXPECT_EQ(board.latchedSettings().irCode, 0);
  EXPECT_EQ(board.latchedSettings().step(), 1);
  h.advance(3);
  // Four blocks are 868 samples. At 434 samples in about 1.45 s the board makes close to 900 in
  // these 3 s, so the margin is small and a shorter advance would fail.
  EXPECT_GE(board.samplesGenerated(), 4 * 217);

  h.press(s.Form4.CommandButton2);  // "Pause"
  EXPECT_FALSE(board.scanning());
  EXPECT_EQ(board.ledDrive(0), 0.0f);
  EXPECT_EQ(board.ledDrive(1), 0.0f);
  h.advance(2);

  h.press(s.Form4.CommandButton1);  // resumes with the drives in force at the Pause
  EXPECT_TRUE(board.scanning());
  // The kept drives of 1.0 lie above the monitoring window's floor of 0.1, so they come back
  // unchanged.
  EXPECT_FLOAT_EQ(board.ledDrive(0), 1.0f);
  EXPECT_FLOAT_EQ(board.ledDrive(1), 1.0f);
  h.advance(2);

  h.press(s.Form4.CommandButton3);  // "Stop"
  EXPECT_FALSE(board.scanning());
  EXPECT_EQ(board.ledDrive(0), 0.0f);
  EXPECT_EQ(board.ledDrive(1), 0.0f);
  for (int ch = 0; ch < daq::sim::AnalogOutBoard::kChannels; ++ch)
    EXPECT_EQ(h.simulation.analogOut->level(ch), 0.0f) << "channel " << ch;
  // No trend file is being written, so the Stop must go through without the refusal message, and
  // the commands before it must raise none either.
  EXPECT_TRUE(h.dialogs.messages().empty());
}

}  // namespace
}  // namespace vantrel
