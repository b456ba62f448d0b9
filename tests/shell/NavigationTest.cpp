// The road between the main menu and monitoring on the boards: "Monitor Subject" enables the
// multiplexer when there is one, "Main Menu" drops the set-up and enable lines and holds
// "Monitor Subject" back for its wait.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "monitor/Form28.h"
#include "monitor/Form4.h"
#include "platform/daq/FakeBoard.h"
#include "platform/daq/sim/OximeterBoard.h"
#include "setup/Form15.h"
#include "shell/Form1.h"
#include "shell/Form5.h"
#include "support/Harness.h"
#include "support/SetupRoad.h"

namespace vantrel {
namespace {

using test::Harness;
using test::HarnessOptions;

TEST(Navigation, MonitorSubjectEnablesTheMultiplexerOnlyWhenItWasFound) {
  // Without a multiplexer board the enable line is bound to a board that records, to show
  // that nothing is written to it.
  daqtest::FakeBoard* lines = nullptr;
  HarnessOptions o;
  o.boards = [&](daq::BoardLibrary& lib) {
    auto b = std::make_unique<daqtest::FakeBoard>("LINES");
    lines = b.get();
    lib.install(42, std::move(b));
  };
  Harness bare(o);
  bare.sys.Form28.DigitalBitOut6.setBoardNum(42);
  bare.press(bare.sys.Form5.Command3);
  EXPECT_TRUE(bare.sys.Form15.visible());
  EXPECT_TRUE(bare.sys.Form5.visible());
  EXPECT_TRUE(lines->log.empty());

  Harness h(test::simulatedBoards());
  System& s = h.sys;
  h.act([&] { s.Form28.DigitalBitOut6.setBitValue(0); });
  ASSERT_EQ(h.simulation.multiplexer->selectedSubject(), 0);
  h.press(s.Form5.Command3);
  EXPECT_EQ(s.Form28.DigitalBitOut6.bitValue(), 1);
  EXPECT_EQ(h.simulation.multiplexer->selectedSubject(), 1);
  EXPECT_TRUE(s.Form15.visible());
  EXPECT_TRUE(s.Form5.visible());
}

// There and back on the simulated boards, as the operator goes.
TEST(Navigation, MainMenuFromMonitoringDropsTheLinesAndHoldsMonitorSubjectBack) {
  Harness h(test::simulatedBoards());
  System& s = h.sys;
  Form5& menu = s.Form5;
  // The set-up sequence ends at the monitoring window with the set-up line high.
  test::toMonitoring(h);
  ASSERT_TRUE(s.Form4.visible());
  ASSERT_TRUE(h.simulation.oximeter->lineLevel(daq::sim::line::kSetUp));
  ASSERT_EQ(h.simulation.multiplexer->selectedSubject(), 1);
  s.Globals.SensorCheckPending = true;  // as a Stop leaves it

  h.press(s.Form4.Command1);
  EXPECT_TRUE(h.dialogs.messages().empty());
  EXPECT_FALSE(s.Form4.visible());
  EXPECT_TRUE(menu.visible());
  EXPECT_FALSE(h.simulation.oximeter->lineLevel(daq::sim::line::kSetUp));
  EXPECT_EQ(h.simulation.multiplexer->selectedSubject(), 0);

  h.advance(1.4);
  EXPECT_TRUE(menu.Label2.visible());
  EXPECT_FALSE(menu.Command3.enabled());
  h.press(menu.Command3);  // held back: nothing happens
  EXPECT_FALSE(s.Form15.visible());

  h.advance(0.2);
  EXPECT_FALSE(menu.Label2.visible());
  EXPECT_TRUE(menu.Command3.enabled());
  EXPECT_FALSE(s.Globals.SensorCheckPending);
  EXPECT_FALSE(s.Form4.Timer1.enabled());

  h.press(menu.Command3);
  EXPECT_TRUE(s.Form15.visible());
  EXPECT_EQ(h.simulation.multiplexer->selectedSubject(), 1);
  EXPECT_FALSE(h.ended());
}

}  // namespace
}  // namespace vantrel
