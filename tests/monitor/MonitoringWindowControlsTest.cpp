// The monitoring windows' own controls: zoom toggles with their fixed bounds, the range
// buttons' steps, the mirrored "Cruise Control" pair, the temperature window kept in front,
// and the scan status warning.
#include <gtest/gtest.h>

#include "monitor/Form26.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "monitor/ScopeRanges.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

using test::Harness;

const char* const kWarning =
    "The system might be nearing the end of its available system rescources. Please close any unused applications "
    "before proceeding.";

class MonitoringControls : public ::testing::Test {
 protected:
  MonitoringControls() : h(test::simulatedBoards()), f(h.sys.Form4) {
    h.act([&] { f.Show(); });
    // As designed; the start-up's sensor choice has not run.
    setRange(f.CScope1, 0, 200);
    setRange(f.CScope2, 300, 700);
    setRange(f.CScope3, 60, 100);
    setRange(f.CScope4, 0, 400);
  }
  static void setRange(instruments::CScope& s, double lo, double hi) {
    s.setYMin(lo);
    s.setYMax(hi);
  }
  Harness h;
  Form4& f;
};

struct ZoomCase {
  const char* name;
  vb::CheckBox Form4::*toggle;
  instruments::CScope Form4::*scope;
  double pressedMin, pressedMax;
};

TEST_F(MonitoringControls, ZoomTogglesChangeTheSpanAboutTheirFixedBoundAndBack) {
  const ZoomCase cases[] = {
      {"2 X on heart rate", &Form4::Check2, &Form4::CScope2, 300, 500},
      {"1/2 X on SpO2", &Form4::Check7, &Form4::CScope3, 20, 100},
      {"2 X on SpO2", &Form4::Check3, &Form4::CScope3, 80, 100},
      {"2 X on distention", &Form4::Check1, &Form4::CScope1, 0, 100},
      {"1/2 X on distention", &Form4::Check5, &Form4::CScope1, 0, 400},
      {"1/2 X on heart rate", &Form4::Check6, &Form4::CScope2, 300, 1100},
      {"2 X on breath rate", &Form4::Check4, &Form4::CScope4, 0, 200},
      {"1/2 X on breath rate", &Form4::Check8, &Form4::CScope4, 0, 800},
  };
  for (const ZoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    instruments::CScope& s = f.*c.scope;
    const double min0 = s.yMin(), max0 = s.yMax();
    h.click(f.*c.toggle);
    EXPECT_EQ(s.yMin(), c.pressedMin);
    EXPECT_EQ(s.yMax(), c.pressedMax);
    h.click(f.*c.toggle);
    EXPECT_EQ(s.yMin(), min0);
    EXPECT_EQ(s.yMax(), max0);
  }
}

struct RangeCase {
  const char* name;
  int16_t index;
  bool up;
  instruments::CScope Form4::*scope;
  double min, max;
};

TEST_F(MonitoringControls, UpAndDownMoveTheRangeByTheScopesStep) {
  const RangeCase cases[] = {
      {"Up on SpO2", 2, true, &Form4::CScope3, 62, 102},
      {"Down on breath rate", 3, false, &Form4::CScope4, -10, 390},
      {"Up on heart rate", 1, true, &Form4::CScope2, 320, 720},
      {"Down on distention", 0, false, &Form4::CScope1, -10, 190},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    h.press(c.up ? f.Command6(c.index) : f.Command7(c.index));
    EXPECT_EQ((f.*c.scope).yMin(), c.min);
    EXPECT_EQ((f.*c.scope).yMax(), c.max);
  }
  // An index outside 0 to 3 changes nothing.
  ScopeRangeUp(f, 4);
  ScopeRangeDown(f, -1);
  EXPECT_EQ(f.CScope3.yMax(), 102);
  EXPECT_EQ(f.CScope4.yMin(), -10);
}

TEST_F(MonitoringControls, CruiseControlTogglesMirrorEachOther) {
  Form9& b = h.sys.Form9;
  h.act([&] { b.Show(); });
  h.click(b.Check9);  // release on the basic window
  EXPECT_EQ(f.Check9.value(), vb::CheckBox::Unchecked);
  EXPECT_EQ(f.Check9.caption(), "Cruise Control OFF");
  EXPECT_EQ(b.Check9.caption(), "Cruise Control OFF");
  h.click(f.Check9);  // press on the monitoring window
  EXPECT_EQ(b.Check9.value(), vb::CheckBox::Checked);
  EXPECT_EQ(f.Check9.caption(), "Cruise Control ON");
  EXPECT_EQ(b.Check9.caption(), "Cruise Control ON");
}

TEST_F(MonitoringControls, EveryWindowControlBringsTheTemperatureWindowBack) {
  h.sys.Globals.TemperatureWindowOpen = true;
  int handled = 0;
  auto expectShown = [&](const char* what) {
    EXPECT_TRUE(h.sys.Form26.visible()) << what;
    h.act([&] { h.sys.Form26.Hide(); });
    ++handled;
  };
  h.act([&] { h.sys.Form26.Hide(); });
  h.click(f.Check2);
  expectShown("zoom");
  h.press(f.Command6(1));
  expectShown("Up");
  h.press(f.Command7(1));
  expectShown("Down");
  h.click(f.Check9);
  expectShown("Cruise Control");
  h.press(f.Command5);
  expectShown("View Breath Pleth Window");
  f.CScope2.setEnabled(true);
  h.moveCursor(f.CScope2, 0, 40);
  expectShown("scope cursor");
  h.setValue(f.CSlider1, 2);
  expectShown("slider");
  EXPECT_EQ(handled, 7);

  // Check11 does not, nor anything while the temperature window is closed.
  h.click(f.Check11);
  EXPECT_FALSE(h.sys.Form26.visible());
  h.sys.Globals.TemperatureWindowOpen = false;
  h.click(f.Check2);
  EXPECT_FALSE(h.sys.Form26.visible());
}

// Nothing calls it; from code it brings the temperature window back, lets waiting work run and
// reloads the running element only after that.
TEST_F(MonitoringControls, DelayAndReloadCounterYieldsThenReloads) {
  EXPECT_EQ(f.ReloadCounter[0], 800);
  EXPECT_EQ(f.ReloadCounter[1], 800);
  f.ReloadCounter = {5, 640};
  h.sys.Globals.TemperatureWindowOpen = true;
  h.act([&] { h.sys.Form26.Hide(); });
  int32_t seenDuringYield = -1;
  h.loop.post([&] { seenDuringYield = f.ReloadCounter[0]; });
  h.act([&] { f.DelayAndReloadCounter(); });
  EXPECT_EQ(seenDuringYield, 5);
  EXPECT_EQ(f.ReloadCounter[0], 640);
  EXPECT_EQ(f.ReloadCounter[1], 640);
  EXPECT_TRUE(h.sys.Form26.visible());
}

TEST_F(MonitoringControls, ScanStatusWarnsOnAPositiveCodeOnlyAndNeverTwiceAtOnce) {
  h.dialogs.clear();
  auto status = [&](core::Value v) {
    h.act([&] { f.User2.deliver("InputX", v); });
  };
  status(core::Value(int32_t(0)));
  status(core::Value(int32_t(-2)));
  EXPECT_TRUE(h.dialogs.messages().empty());

  // A further status event while the box is up adds no second box.
  int nested = 0;
  h.dialogs.onMessage = [&](const test::ScriptedDialogs::Message&) {
    if (nested++ == 0) f.User2.deliver("InputX", core::Value(int32_t(3)));
  };
  status(core::Value(int32_t(3)));
  ASSERT_EQ(h.dialogs.messages().size(), 1u);
  EXPECT_EQ(h.dialogs.messages()[0].title, "WARNING");
  EXPECT_EQ(h.dialogs.messages()[0].text, kWarning);

  // Once it is closed, the next positive code shows it again.
  status(core::Value(int32_t(3)));
  EXPECT_EQ(h.dialogs.messages().size(), 2u);
}

}  // namespace
}  // namespace vantrel
