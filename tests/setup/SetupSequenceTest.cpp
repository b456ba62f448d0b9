// The set-up sequence on the operator's road from "Monitor Subject": the mode answers and what
// they prepare, the subject class, the weight check with the shaved question, the sizing chart
// and the way back, and the sensor check.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "monitor/Form4.h"
#include "platform/daq/sim/OximeterBoard.h"
#include "setup/Form15.h"
#include "setup/Form18.h"
#include "setup/Form20.h"
#include "setup/Form21.h"
#include "setup/Form22.h"
#include "setup/Form23.h"
#include "shell/Form1.h"
#include "shell/Form5.h"
#include "support/Harness.h"
#include "support/SetupRoad.h"

namespace vantrel {
namespace {

using test::button;
using test::frame;
using test::Harness;
using test::shownWindows;
using test::toSensorChoice;

bool setUpLineHigh(Harness& h) { return h.simulation.oximeter->lineLevel(daq::sim::line::kSetUp); }

// ---- Mode ----

TEST(SetupSequence, ModeAnswersPrepareTheMonitoringWindow) {
  const struct {
    const char* answer;
    bool awake;
    const char* caption;
    vb::Color motionColour;
    const char* sensitivityLabel;
    bool pulseLegendShown;  // the legend starts hidden here; only the anesthetized answer shows it
  } cases[] = {
      {"Anesthetized Measurements", false, "Monitor Anesthetized Subject", vb::colors::ButtonFace, "na", true},
      {"Awake Measurements", true, "Monitor Awake Subject", vb::colors::DarkRed, "Normal", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    Harness h(test::simulatedBoards());
    System& s = h.sys;
    Form4& f4 = s.Form4;
    // Whatever the controls showed before, and the opposite mode in force.
    s.Globals.AwakeMode = !c.awake;
    s.Form1.redDCMotion = s.Form1.IRDCMotion = true;
    f4.CSlider1.setValue(5.0f);
    f4.CSlider1.setEnabled(!c.awake);
    f4.CSlider1.setForeColor(vb::colors::Blue);
    for (vb::Control* l : {static_cast<vb::Control*>(&f4.Label4), static_cast<vb::Control*>(&f4.Text14),
                           static_cast<vb::Control*>(&f4.Text18)})
      l->setForeColor(vb::colors::Blue);
    f4.Label5.setCaption("Most");
    f4.Text17(0).setVisible(false);
    ASSERT_FALSE(setUpLineHigh(h));

    h.press(s.Form5.Command3);
    ASSERT_TRUE(s.Form15.visible());
    h.press(c.awake ? s.Form15.Command2 : s.Form15.Command1);

    EXPECT_EQ(s.Globals.AwakeMode, c.awake);
    EXPECT_EQ(f4.caption(), c.caption);
    EXPECT_EQ(s.Form1.DigitalBitOut5.bitValue(), 1);
    EXPECT_TRUE(setUpLineHigh(h));
    EXPECT_FALSE(s.Form1.redDCMotion);
    EXPECT_FALSE(s.Form1.IRDCMotion);
    EXPECT_EQ(f4.CSlider1.value(), 3.0f);
    EXPECT_EQ(f4.CSlider1.enabled(), c.awake);
    EXPECT_EQ(f4.CSlider1.foreColor(), c.motionColour);
    EXPECT_EQ(f4.Label4.foreColor(), c.motionColour);
    EXPECT_EQ(f4.Text14.foreColor(), c.motionColour);
    EXPECT_EQ(f4.Text18.foreColor(), c.motionColour);
    EXPECT_EQ(f4.Label5.caption(), c.sensitivityLabel);
    EXPECT_EQ(f4.Text17(0).visible(), c.pulseLegendShown);
    // On to the subject class, the main menu still up beneath.
    EXPECT_EQ(shownWindows(s), (std::set<std::string>{"Form5", "Form20"}));
  }
}

TEST(SetupSequence, AwakeDisablesExactlyTheElevenAnesthesiaOnlySensorsAndAnesthetizedEnablesThemAgain) {
  Harness h(test::simulatedBoards());
  System& s = h.sys;
  const std::set<int> anesthesiaOnly = {2, 3, 5, 6, 12, 13, 16, 19, 20, 23, 24};
  const std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 15, 16, 17, 18, 19, 20, 22, 23, 24};

  h.press(s.Form5.Command3);
  h.press(s.Form15.Command2);
  for (int n : all) EXPECT_EQ(button(s.Form18, n).enabled(), !anesthesiaOnly.count(n)) << "awake, Command" << n;

  h.press(s.Form5.Command3);
  h.press(s.Form15.Command1);
  for (int n : all) EXPECT_TRUE(button(s.Form18, n).enabled()) << "anesthetized, Command" << n;
}

TEST(SetupSequence, EitherAnswerDrivesTheSetUpLineEvenWhenItIsHighAlready) {
  Harness h(test::simulatedBoards());
  System& s = h.sys;
  h.press(s.Form5.Command3);
  h.press(s.Form15.Command1);
  ASSERT_TRUE(setUpLineHigh(h));
  // The line fell behind the program's back; the block still remembers 1.
  h.simulation.oximeter->digitalBitOut(daq::sim::kFirstPort, daq::sim::line::kSetUp, 0, core::Nanos{0});
  ASSERT_EQ(s.Form1.DigitalBitOut5.bitValue(), 1);
  h.press(s.Form5.Command3);
  h.press(s.Form15.Command2);
  EXPECT_TRUE(setUpLineHigh(h));
}

// ---- Subject class ----

TEST(SetupSequence, SubjectClassShowsItsSensorFrameOnly) {
  Harness h;
  System& s = h.sys;
  Form18& f18 = s.Form18;
  vb::Frame* frames[] = {&f18.Frame1, &f18.Frame2, &f18.Frame3, &f18.Frame4, &f18.Frame5};
  vb::CommandButton* classes[] = {&s.Form20.Command1, &s.Form20.Command2, &s.Form20.Command3, &s.Form20.Command4,
                                  &s.Form20.Command5};
  // Large rat first, so the design's neonatal-mouse frame must be hidden by the choice.
  for (int k : {4, 0, 1, 2, 3}) {
    SCOPED_TRACE(classes[k]->caption());
    h.press(s.Form5.Command3);
    h.press(s.Form15.Command1);
    h.press(*classes[k]);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(frames[j]->visible(), j == k) << frames[j]->name();
    EXPECT_EQ(shownWindows(s), (std::set<std::string>{"Form5", "Form18"}));
    f18.Hide();
  }
}

// ---- Weight check ----

// From the main menu to the weight check: mode, class, sensor.
void toWeightCheck(Harness& h, int subjectClass, int sensor) {
  toSensorChoice(h, false, subjectClass);
  h.press(button(h.sys.Form18, sensor));
}

TEST(SetupSequence, WeightFramesLeadToMonitoringOrToTheSizingChartAndBack) {
  const struct {
    const char* road;
    int subjectClass, sensor;  // Form20 and Form18 buttons
    int shaved;                // the "NO" of the shaved question first (mice), else 0
    int frame, yes, no;        // Form21
  } cases[] = {
      {"neonatal mouse, XS collar", 1, 1, 14, 1, 1, 2}, {"adult mouse, S throat", 2, 12, 16, 2, 3, 4},
      {"neonatal rat, S collar", 3, 15, 0, 3, 5, 6},    {"medium rat, M throat", 4, 19, 0, 4, 7, 8},
      {"large rat, L collar", 5, 22, 0, 5, 9, 10},      {"medium rat, MRI thigh clip", 4, 5, 0, 6, 11, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    for (bool confirm : {true, false}) {
      SCOPED_TRACE(confirm ? "YES" : "NO, see sizing chart");
      Harness h;
      System& s = h.sys;
      toWeightCheck(h, c.subjectClass, c.sensor);
      if (c.shaved) h.press(button(s.Form21, c.shaved));
      ASSERT_TRUE(frame(s.Form21, c.frame).visible());
      ASSERT_EQ(shownWindows(s), (std::set<std::string>{"Form5", "Form21"}));

      h.press(button(s.Form21, confirm ? c.yes : c.no));
      if (confirm) {
        // Monitoring, with the main menu still behind it.
        EXPECT_EQ(shownWindows(s), (std::set<std::string>{"Form4", "Form5"}));
        continue;
      }
      EXPECT_EQ(shownWindows(s), (std::set<std::string>{"Form5", "Form22"}));
      h.press(s.Form22.Command1);
      // Back at the class choice with the mode kept; the mode question is not asked again.
      EXPECT_EQ(shownWindows(s), (std::set<std::string>{"Form5", "Form20"}));
      EXPECT_FALSE(s.Globals.AwakeMode);
    }
  }
}

TEST(SetupSequence, ShavedAnswerSetsTheWeightRangeOfTheNextFrame) {
  const struct {
    const char* road;
    int subjectClass, sensor;  // Form20 and Form18 buttons
    int question, next;        // Form21 frames
    int16_t rangeLabel;
    int yes, no;  // Form21 buttons
    const char* shaved;
    const char* unshaved;
  } cases[] = {
      {"neonatal mouse, XS throat", 1, 2, 7, 1, 2, 13, 14, "XS Sensor:   1 to 20 grams", "XS Sensor:   1 to 15 grams"},
      {"adult mouse, S collar", 2, 11, 8, 2, 3, 15, 16, "S Sensor:   > 20 grams", "S Sensor:   > 15 grams"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    Harness h;
    System& s = h.sys;
    Form21& f = s.Form21;
    // Shaved, then on a second pass not shaved: each answer puts its own range.
    for (bool shaved : {true, false}) {
      SCOPED_TRACE(shaved ? "shaved" : "not shaved");
      toWeightCheck(h, c.subjectClass, c.sensor);
      ASSERT_TRUE(frame(f, c.question).visible());
      h.press(button(f, shaved ? c.yes : c.no));
      EXPECT_EQ(f.Label1(c.rangeLabel).caption(), shaved ? c.shaved : c.unshaved);
      for (int n = 1; n <= 8; ++n) EXPECT_EQ(frame(f, n).visible(), n == c.next) << "Frame" << n;
      EXPECT_EQ(shownWindows(s), (std::set<std::string>{"Form5", "Form21"}));
    }
  }
}

// ---- Sensor check ----

// Monitoring through the ordinary set-up; the main menu beneath.
void monitoringAfterTheOrdinarySetUp(Harness& h) {
  test::toMonitoring(h);
  ASSERT_EQ(shownWindows(h.sys), (std::set<std::string>{"Form4", "Form5"}));
}

TEST(SetupSequence, SensorCheckYesRunsTheSequenceAgainOverTheRunningMonitoring) {
  Harness h;
  System& s = h.sys;
  monitoringAfterTheOrdinarySetUp(h);
  s.Globals.SensorCheckPending = true;  // as a Stop leaves it; the set-up windows never touch it
  h.act([&] { s.Form23.Show(); });     // as the restart after a Stop shows it

  h.press(s.Form23.Command1);
  EXPECT_EQ(shownWindows(s), (std::set<std::string>{"Form4", "Form5", "Form15"}));
  h.press(s.Form15.Command2);
  h.press(s.Form20.Command1);
  h.press(s.Form18.Command4);  // thigh sensor of a neonatal mouse: straight back to monitoring

  EXPECT_TRUE(s.Globals.AwakeMode);
  EXPECT_TRUE(s.Globals.SensorTypeFlags.ThighSensor);
  EXPECT_FALSE(s.Globals.SensorTypeFlags.SmallCollarSensor);  // the first pass's sensor
  EXPECT_EQ(s.Form4.caption(), "Monitor Awake Subject");
  EXPECT_EQ(shownWindows(s), (std::set<std::string>{"Form4"}));
  EXPECT_TRUE(s.Globals.SensorCheckPending);
}

TEST(SetupSequence, SensorCheckNoOnlyHidesTheCheck) {
  Harness h;
  System& s = h.sys;
  monitoringAfterTheOrdinarySetUp(h);
  const Globals before = s.Globals;
  h.act([&] { s.Form23.Show(); });

  h.press(s.Form23.Command2);
  EXPECT_EQ(shownWindows(s), (std::set<std::string>{"Form4", "Form5"}));
  EXPECT_EQ(s.Globals.SensorTypeFlags, before.SensorTypeFlags);
  EXPECT_EQ(s.Globals.AwakeMode, before.AwakeMode);
  EXPECT_EQ(s.Globals.MinRedDCMean, before.MinRedDCMean);
  EXPECT_EQ(s.Globals.SensorCheckPending, before.SensorCheckPending);
  EXPECT_EQ(s.Form4.caption(), "Monitor Anesthetized Subject");
}

}  // namespace
}  // namespace vantrel
