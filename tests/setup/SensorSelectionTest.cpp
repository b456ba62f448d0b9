// The sensor buttons, reached on the operator's road in both modes through each subject class:
// the sensor flag, the sensor parameters, the anesthesia-depth controls of the alarm window, the
// first trend scope's format and the window that comes next.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "monitor/Form4.h"
#include "monitor/Form7.h"
#include "setup/Form15.h"
#include "setup/Form18.h"
#include "setup/Form20.h"
#include "setup/Form21.h"
#include "setup/Form22.h"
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

constexpr SensorType kAllSensors[] = {SensorType::SmallCollar, SensorType::SmallThroat, SensorType::Thigh,
                                      SensorType::Paw,         SensorType::RatCollar,   SensorType::RatThroat,
                                      SensorType::Foot};

enum Kind { C, L };
constexpr int kMonitoring = 0;

struct SensorCase {
  const char* name;
  int subjectClass;  // Form20 button
  int sensor;        // Form18 button
  SensorType flag;
  Kind kind;
  int next;  // Form21 frame, or kMonitoring
};

// Every button of every class frame.
const SensorCase kSensors[] = {
    {"neonatal mouse, XS collar", 1, 1, SensorType::SmallCollar, C, 7},
    {"neonatal mouse, XS throat", 1, 2, SensorType::SmallThroat, C, 7},
    {"neonatal mouse, thigh", 1, 4, SensorType::Thigh, L, kMonitoring},
    {"adult mouse, S collar", 2, 11, SensorType::SmallCollar, C, 8},
    {"adult mouse, S throat", 2, 12, SensorType::SmallThroat, C, 8},
    {"adult mouse, thigh", 2, 13, SensorType::Thigh, L, kMonitoring},
    {"adult mouse, paw", 2, 7, SensorType::Paw, L, kMonitoring},
    {"adult mouse, MRI thigh clip", 2, 3, SensorType::Thigh, L, kMonitoring},
    {"neonatal rat, S collar", 3, 15, SensorType::SmallCollar, C, 3},
    {"neonatal rat, S throat", 3, 16, SensorType::SmallThroat, C, 3},
    {"neonatal rat, thigh", 3, 17, SensorType::Thigh, L, 6},
    {"medium rat, M collar", 4, 18, SensorType::RatCollar, C, 4},
    {"medium rat, M throat", 4, 19, SensorType::RatThroat, C, 4},
    {"medium rat, thigh", 4, 20, SensorType::Thigh, L, 6},
    {"medium rat, MRI thigh clip", 4, 5, SensorType::Thigh, L, 6},
    {"large rat, L XL 2XL collar", 5, 22, SensorType::RatCollar, C, 5},
    {"large rat, L XL 2XL throat", 5, 23, SensorType::RatThroat, C, 5},
    {"large rat, foot", 5, 24, SensorType::Foot, L, kMonitoring},
    {"large rat, MRI foot clip", 5, 6, SensorType::Foot, L, kMonitoring},
};

// The buttons an awake subject can use.
const std::set<int> kAwakeSensors = {1, 4, 7, 11, 15, 17, 18, 22};

// What a kind and a mode leave, independent of the button.
struct Expected {
  bool breathDistention;
  float minRedDCMean;
  bool activity;
  // Anesthesia-depth controls: the two boxes' values (from 1 before), and enabled states of
  // Check9, Check10, Combo9, Combo10, Combo11, Combo12.
  int16_t check9, check10;
  bool enabled[6];
  double axisMax;
  vb::Color trace;
  bool breathLegend;
  bool pulseLegend;  // hidden before the press
};

Expected expectedFor(Kind kind, bool awake) {
  if (awake && kind == C) return {false, 0.1f, true, 0, 0, {false, false, false, false, false, false}, 2, 0x808080, false, false};
  if (awake) return {false, 0.2f, false, 0, 0, {false, false, false, false, false, false}, 200, 0x0000FF, false, false};
  if (kind == C) return {false, 0.1f, false, 0, 1, {false, true, false, false, true, true}, 600, 0x0000FF, false, false};
  return {true, 0.2f, false, 1, 1, {true, true, true, true, true, true}, 200, 0x0000FF, true, true};
}

TEST(SensorSelection, BothModesThroughEachClassToEachSensor) {
  for (bool awake : {false, true}) {
    for (const SensorCase& c : kSensors) {
      if (awake && !kAwakeSensors.count(c.sensor)) continue;
      SCOPED_TRACE(std::string(awake ? "awake, " : "anesthetized, ") + c.name);
      const Expected e = expectedFor(c.kind, awake);
      Harness h;
      System& s = h.sys;
      Form4& f4 = s.Form4;
      Form7& f7 = s.Form7;
      toSensorChoice(h, awake, c.subjectClass);
      ASSERT_TRUE(s.Form18.visible());

      // Everything the press sets, first showing something else.
      f7.Check9.setValue(1);
      f7.Check10.setValue(1);
      vb::Control* depth[] = {&f7.Check9, &f7.Check10, &f7.Combo9, &f7.Combo10, &f7.Combo11, &f7.Combo12};
      for (int i = 0; i < 6; ++i) depth[i]->setEnabled(!e.enabled[i]);
      f4.Check1.setValue(1);  // "2 X" pressed
      f4.CScope1.setYMax(37);
      f4.CScope1.setYMin(5);
      f4.CScope1.setTraceColor(0, vb::colors::Green);
      f4.CScope1.setCaption("-");
      std::vector<vb::Control*> companions = {&f4.Text13(0), &f4.Command6(0), &f4.Command7(0), &f4.Check5, &f4.Check1};
      for (vb::Control* x : companions) x->setVisible(e.activity);
      f4.Text17(0).setVisible(false);
      f4.Text17(1).setVisible(true);

      h.press(button(s.Form18, c.sensor));

      const Globals& g = s.Globals;
      for (SensorType t : kAllSensors) EXPECT_EQ(g.SensorTypeFlags.is(t), t == c.flag) << int(t);
      EXPECT_EQ(g.BreathDistentionEnabled, e.breathDistention);
      EXPECT_EQ(g.MinRedDCMean, e.minRedDCMean);
      EXPECT_EQ(g.MaxBreathRate, 450.0f);
      EXPECT_EQ(g.ActivityMode, e.activity);

      EXPECT_EQ(f7.Check9.value(), e.check9);
      EXPECT_EQ(f7.Check10.value(), e.check10);
      for (int i = 0; i < 6; ++i) EXPECT_EQ(depth[i]->enabled(), e.enabled[i]) << depth[i]->name();

      EXPECT_EQ(f4.CScope1.caption(), e.activity ? "Activity" : "Pulse and Breath Distention");
      EXPECT_EQ(f4.CScope1.yMin(), 0.0);
      EXPECT_EQ(f4.CScope1.yMax(), e.axisMax);
      EXPECT_EQ(f4.CScope1.traceColor(0), e.trace);
      EXPECT_EQ(f4.Check1.value(), 0);
      EXPECT_EQ(f4.Check5.value(), 0);
      for (vb::Control* x : companions) EXPECT_EQ(x->visible(), !e.activity) << x->key();
      EXPECT_EQ(f4.Text17(1).visible(), e.breathLegend);
      EXPECT_EQ(f4.Text17(0).visible(), e.pulseLegend);

      if (c.next == kMonitoring) {
        EXPECT_EQ(shownWindows(s), (std::set<std::string>{"Form4"}));
      } else {
        EXPECT_EQ(shownWindows(s), (std::set<std::string>{"Form5", "Form21"}));
        for (int n = 1; n <= 8; ++n)
          EXPECT_EQ(frame(s.Form21, n).visible(), n == c.next) << "Frame" << n;
      }
    }
  }
}

TEST(SensorSelection, AwakeCannotPressTheAnesthesiaOnlySensors) {
  Harness h;
  System& s = h.sys;
  toSensorChoice(h, true, 2);  // adult mouse
  for (int n : {12, 13, 3}) h.press(button(s.Form18, n));
  EXPECT_FALSE(s.Globals.SensorTypeFlags.attached().has_value());
  EXPECT_EQ(s.Globals.MaxBreathRate, 0.0f);
  EXPECT_EQ(shownWindows(s), (std::set<std::string>{"Form5", "Form18"}));
}

TEST(SensorSelection, LastPressWinsOnTheWayBackThroughTheSizingChart) {
  Harness h;
  System& s = h.sys;
  Form4& f4 = s.Form4;
  // Awake neonatal mouse, XS collar: the activity format, both legends hidden.
  toSensorChoice(h, true, 1);
  h.press(s.Form18.Command1);
  ASSERT_TRUE(s.Globals.ActivityMode);
  h.press(s.Form21.Command14);  // not shaved
  h.press(s.Form21.Command2);   // see the sizing chart
  h.press(s.Form22.Command1);   // back to the class choice, still awake
  h.press(s.Form20.Command1);
  h.press(s.Form18.Command4);   // the thigh sensor instead

  const Globals& g = s.Globals;
  EXPECT_TRUE(g.SensorTypeFlags.ThighSensor);
  EXPECT_FALSE(g.SensorTypeFlags.SmallCollarSensor);
  EXPECT_FALSE(g.ActivityMode);
  EXPECT_EQ(g.MinRedDCMean, 0.2f);
  // Back to the distention format; the legends keep what the collar sensor left.
  EXPECT_EQ(f4.CScope1.caption(), "Pulse and Breath Distention");
  EXPECT_EQ(f4.CScope1.traceColor(0), vb::Color(255));
  EXPECT_EQ(f4.CScope1.yMax(), 200.0);
  for (vb::Control* x : {static_cast<vb::Control*>(&f4.Text13(0)), static_cast<vb::Control*>(&f4.Command6(0)),
                         static_cast<vb::Control*>(&f4.Command7(0)), static_cast<vb::Control*>(&f4.Check5),
                         static_cast<vb::Control*>(&f4.Check1)})
    EXPECT_TRUE(x->visible()) << x->key();
  EXPECT_FALSE(f4.Text17(0).visible());
  EXPECT_FALSE(f4.Text17(1).visible());
  EXPECT_EQ(shownWindows(s), (std::set<std::string>{"Form4"}));
}

TEST(SensorSelection, SensorChoiceLeavesThePendingSensorCheckAlone) {
  for (bool pending : {false, true}) {
    Harness h;
    System& s = h.sys;
    s.Globals.SensorCheckPending = pending;
    toSensorChoice(h, false, 5);
    h.press(s.Form18.Command24);  // foot sensor: straight to monitoring
    EXPECT_EQ(s.Globals.SensorCheckPending, pending);
  }
}

}  // namespace
}  // namespace vantrel
