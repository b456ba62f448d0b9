// A Pause or Stop that the operator gives while the hub has yielded inside a drive step ends that
// block: no drive, slider or output is written again, and Pause keeps the drives in force then.
#include <gtest/gtest.h>

#include <functional>

#include "monitor/Form4.h"
#include "shell/Form1.h"
#include "support/Scenarios.h"

namespace vantrel {
namespace {

using test::Harness;

TEST(YieldStop, APauseOrStopDuringADriveStepEndsTheBlockWithNothingDrivenAgain) {
  struct Case {
    const char* what;
    bool pause;
  };
  for (const Case& c : {Case{"Pause", true}, Case{"Stop", false}}) {
    SCOPED_TRACE(c.what);
    test::ScenarioRow row = test::scenarioTable()[0];
    Harness h(test::scenarioBoards(row));
    test::monitorSubject(h, row);
    Form1& e = h.sys.Form1;
    // Drives well below the light band: the first blocks step them and yield after each step.
    e.CSlider1.setValue(0.1f);
    e.CSlider2.setValue(0.1f);
    float inForceRed = -1, inForceIR = -1;
    int writesAfter = 0;
    bool posted = false, pressed = false;
    const auto press = [&] {
      inForceRed = e.CSlider2.value();
      inForceIR = e.CSlider1.value();
      pressed = true;
      // As the operator presses it: the wiring also breaks or stops the scan.
      (c.pause ? h.sys.Form4.CommandButton2 : h.sys.Form4.CommandButton3).press();
    };
    // The hub's first drive step: the command waits for the yield that follows it.
    const auto onDrive = [&] {
      if (pressed) ++writesAfter;
      if (!posted) {
        posted = true;
        h.loop.post(press);
      }
    };
    const auto watchRed = e.CSlider2.subscribe(onDrive);
    const auto watchIR = e.CSlider1.subscribe(onDrive);
    h.advance(10);  // the settle waits of the start run out first
    ASSERT_TRUE(pressed);
    EXPECT_EQ(writesAfter, c.pause ? 0 : 2);  // Stop itself puts both sliders to 0
    EXPECT_EQ(e.AnalogOut1.value(), 0.0);
    EXPECT_EQ(e.AnalogOut2.value(), 0.0);
    if (c.pause) {
      EXPECT_EQ(h.sys.Globals.SavedRedDrive, inForceRed);
      EXPECT_EQ(h.sys.Globals.SavedIRDrive, inForceIR);
    }
    e.CSlider2.unsubscribe(watchRed);
    e.CSlider1.unsubscribe(watchIR);
  }
}

}  // namespace
}  // namespace vantrel
