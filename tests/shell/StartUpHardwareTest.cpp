// The start-up with the boards it finds: the hardware status line, the buttons it enables, the
// blocks it binds, the subject switch with the multiplexer, and the unit calibration by serial.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calibration/GainLookup.h"
#include "monitor/Form28.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "platform/daq/FakeBoard.h"
#include "platform/daq/sim/Scenario.h"
#include "shell/Form1.h"
#include "shell/Form5.h"
#include "shell/DefaultAlarmLimits.h"
#include "support/DefaultUnitGains.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

using test::Harness;
using test::HarnessOptions;

// A serial whose key (its last seven characters) is the first unit of the built-in table.
constexpr const char* kKnownSerial = "01F3A0C7";

struct FakeBoardAt {
  int32_t number;
  std::string name;
  std::string serial = kKnownSerial;
};

HarnessOptions withFakes(std::vector<FakeBoardAt> fakes) {
  HarnessOptions o;
  o.boards = [fakes = std::move(fakes)](daq::BoardLibrary& lib) {
    for (const FakeBoardAt& s : fakes) {
      auto b = std::make_unique<daqtest::FakeBoard>(s.name);
      b->serial = s.serial;
      lib.install(s.number, std::move(b));
    }
  };
  return o;
}

HarnessOptions scenario(const std::string& json) {
  HarnessOptions o;
  o.simulated = [json] { return daq::sim::scenarioFromText(json, "test.json"); };
  return o;
}


TEST(StartUpHardware, NoBoardAtAllStillReachesTheMainMenuWithThePresets) {
  Harness h;
  System& s = h.sys;
  ASSERT_FALSE(h.ended());
  EXPECT_TRUE(s.Form5.Text1.visible());
  EXPECT_EQ(s.Form5.Text1.text(), "Vantrel and Multiplexer not Detected");
  for (vb::Control* c : std::initializer_list<vb::Control*>{&s.Form4.CommandButton1, &s.Form9.CommandButton1,
                                                            &s.Form4.Command13, &s.Form9.Command13})
    EXPECT_FALSE(c->enabled()) << c->form().name() << "." << c->name();
  EXPECT_EQ(s.Globals.AlarmLimits, test::defaultAlarmLimits());
  EXPECT_TRUE(s.Form5.visible());
  EXPECT_FALSE(s.Form1.visible());
  EXPECT_EQ(s.visibleCount(), 1);
  EXPECT_TRUE(h.dialogs.messages().empty());
  EXPECT_FALSE(s.Globals.OximeterFound || s.Globals.AnalogOutBoardFound || s.Globals.MultiplexerFound);
  // The blocks of boards that were not found keep the number they were made with.
  EXPECT_EQ(s.Form1.AnalogInScan1.boardNum(), -1);
  EXPECT_EQ(s.Form28.DigitalBitOut1.boardNum(), -1);
  // Nothing ran the subject switch: the counters it sets are still at zero.
  EXPECT_EQ(s.Form1.transWait, 0);
  EXPECT_EQ(s.Form1.RedGainwait, 0);
  EXPECT_EQ(s.Globals.CurrentSubject, 1);
  // No unit calibrated: the gain histories hold 256 zeros.
  ASSERT_EQ(s.Form1.RedGainHistory.size(), 256u);
  for (size_t i = 0; i < 256; ++i) {
    ASSERT_EQ(s.Form1.RedGainHistory[i], 0.0f) << i;
    ASSERT_EQ(s.Form1.IRGainHistory[i], 0.0f) << i;
  }
}

TEST(StartUpHardware, StatusLineButtonsAndBindingsFollowTheBoardsFound) {
  const struct {
    const char* what;
    std::vector<FakeBoardAt> boards;
    const char* statusLine;  // nullptr: hidden
    int32_t oximeter, analogOut, multiplexer;  // bound board numbers, -1 unbound
  } cases[] = {
      {"oximeter and multiplexer", {{0, "USB-1408FS"}, {2, "USB-1024LS"}}, nullptr, 0, -1, 2},
      {"oximeter alone", {{0, "USB-1408FS"}}, "Multiplexer not Detected", 0, -1, -1},
      {"multiplexer alone", {{6, "PMD-1024LS"}}, "Vantrel not Detected", -1, -1, 6},
      {"analog output alone", {{1, "USB-3112"}}, "Vantrel and Multiplexer not Detected", -1, 1, -1},
      // Only the first characters count; the case does.
      {"prefixes", {{4, "PMD-1408FS-X"}, {5, "USB-3103A"}, {8, "USB-1024LS-B"}}, nullptr, 4, 5, 8},
      {"lower case", {{0, "usb-1408fs"}, {1, "usb-3103"}, {2, "usb-1024ls"}},
       "Vantrel and Multiplexer not Detected", -1, -1, -1},
      // Compared over ten characters, the terminator after a shorter name takes part.
      {"names shorter than the prefix", {{0, "USB-1408"}, {2, "USB-1024"}}, "Vantrel and Multiplexer not Detected", -1,
       -1, -1},
      {"highest number of each kind wins",
       {{0, "USB-1408FS"}, {7, "PMD-1408FS"}, {1, "USB-3103"}, {9, "USB-3112"}, {2, "USB-1024LS"}, {99, "USB-1024LS"}},
       nullptr, 7, 9, 99},
      {"a name longer than the name buffer", {{3, "USB-1408FS" + std::string(80, 'x')}}, "Multiplexer not Detected", 3,
       -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h(withFakes(c.boards));
    System& s = h.sys;
    ASSERT_FALSE(h.ended());
    ASSERT_TRUE(s.Form5.visible());
    if (c.statusLine) {
      EXPECT_TRUE(s.Form5.Text1.visible());
      EXPECT_EQ(s.Form5.Text1.text(), c.statusLine);
    } else {
      EXPECT_FALSE(s.Form5.Text1.visible());
    }
    const bool oximeter = c.oximeter >= 0, analogOut = c.analogOut >= 0, multiplexer = c.multiplexer >= 0;
    EXPECT_EQ(s.Globals.OximeterFound, oximeter);
    EXPECT_EQ(s.Globals.AnalogOutBoardFound, analogOut);
    EXPECT_EQ(s.Globals.MultiplexerFound, multiplexer);
    EXPECT_EQ(s.Form4.CommandButton1.enabled(), oximeter);
    EXPECT_EQ(s.Form9.CommandButton1.enabled(), oximeter);
    EXPECT_EQ(s.Form4.Command13.enabled(), multiplexer);
    EXPECT_EQ(s.Form9.Command13.enabled(), multiplexer);
    const vb::Color subjectColour = multiplexer ? vb::colors::WindowText : vb::colors::White;
    EXPECT_EQ(s.Form4.Text20.foreColor(), subjectColour);
    EXPECT_EQ(s.Form9.Text20.foreColor(), subjectColour);

    Form1& e = s.Form1;
    EXPECT_EQ(e.OximeterBoard, std::max(c.oximeter, 0));
    EXPECT_EQ(e.AnalogOutBoard, std::max(c.analogOut, 0));
    EXPECT_EQ(e.MultiplexerBoard, std::max(c.multiplexer, 0));
    for (const daq::BoardBlock* b : std::initializer_list<const daq::BoardBlock*>{
             &e.AnalogInScan1, &e.AnalogOut1, &e.AnalogOut2, &e.DigitalBitOut1, &e.DigitalBitOut7, &e.DigitalBitIn1,
             &e.DigitalBitIn4})
      EXPECT_EQ(b->boardNum(), c.oximeter) << b->name();
    for (const daq::BoardBlock* b :
         std::initializer_list<const daq::BoardBlock*>{&e.AnalogOut3, &e.AnalogOut6, &e.AnalogOut10})
      EXPECT_EQ(b->boardNum(), c.analogOut) << b->name();
    for (const daq::BoardBlock* b : std::initializer_list<const daq::BoardBlock*>{
             &s.Form28.DigitalBitOut1, &s.Form28.DigitalBitOut3, &s.Form28.DigitalBitOut6})
      EXPECT_EQ(b->boardNum(), c.multiplexer) << b->name();
  }
}

// The simulated oximeter and multiplexer boards: the subject switch to subject 1 runs inside the
// start-up, and the steps after it put the run state and the outputs back to their start.
TEST(StartUpHardware, SubjectSwitchRunsOnceAndTheStartStateOverridesItsSetUp) {
  Harness h(test::simulatedBoards());
  System& s = h.sys;
  ASSERT_FALSE(h.ended());
  EXPECT_FALSE(s.Form5.Text1.visible());

  // Row 0 took the engine's state before the switch (goals of the first group, switches off).
  const std::array<float, 15> row0 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4};
  EXPECT_EQ(s.Globals.SubjectSettings[0], row0);
  for (size_t r = 1; r < s.Globals.SubjectSettings.size(); ++r)
    EXPECT_EQ(s.Globals.SubjectSettings[r], (std::array<float, 15>{})) << "row " << r;
  EXPECT_EQ(s.Globals.CurrentSubject, 1);
  EXPECT_EQ(s.Globals.CurrentSubjectID, "Subject 1");
  EXPECT_EQ(s.Form4.Text20.text(), "1");
  EXPECT_EQ(s.Form9.Text20.text(), "1");
  EXPECT_EQ(h.simulation.multiplexer->selectedSubject(), 1);  // addressed and enabled
  EXPECT_FALSE(s.Form28.visible());

  Form1& e = s.Form1;
  EXPECT_EQ(e.transWait, 868);
  for (int16_t w : {e.RedGainwait, e.IRGainwait, e.RedCNTLTimer, e.IRCNTLTimer, e.RedGoalTimer, e.IRGoalTimer})
    EXPECT_EQ(w, 1302);

  const Globals& g = s.Globals;
  EXPECT_TRUE(g.MonitoringStopped);
  EXPECT_FALSE(g.MonitoringPaused);
  EXPECT_TRUE(g.ClearOnNextStart);
  EXPECT_FALSE(g.SensorCheckPending);
  EXPECT_EQ(e.currentgain, 1.0f);
  EXPECT_EQ(e.RedDCGoal, 4.0f);
  EXPECT_EQ(e.IRDCGoal, 4.0f);

  // LED drives at 0 V, on the sliders, the output blocks and the board itself.
  EXPECT_EQ(e.CSlider1.value(), 0.0f);
  EXPECT_EQ(e.CSlider2.value(), 0.0f);
  EXPECT_EQ(e.AnalogOut1.value(), 0.0);
  EXPECT_EQ(e.AnalogOut2.value(), 0.0);
  EXPECT_EQ(h.simulation.oximeter->ledDrive(0), 0.0f);
  EXPECT_EQ(h.simulation.oximeter->ledDrive(1), 0.0f);
  for (const instruments::CToggleSwitch* sw : {&e.CToggleSwitch1, &e.CToggleSwitch2, &e.CToggleSwitch3,
                                               &e.CToggleSwitch4, &e.CToggleSwitch5, &e.CToggleSwitch6,
                                               &e.CToggleSwitch7})
    EXPECT_FALSE(sw->value()) << sw->name();
  EXPECT_TRUE(e.CToggleSwitch8.value());
  // The set-up inside the switch starts no scan.
  EXPECT_FALSE(e.AnalogInScan1.running());
  EXPECT_FALSE(h.simulation.oximeter->scanning());
  EXPECT_EQ(e.AnalogInScan1.rate(), 300);
  EXPECT_EQ(e.AnalogInScan1.samplesPerBlock(), 217);
  EXPECT_EQ(s.visibleCount(), 1);
  EXPECT_TRUE(h.dialogs.messages().empty());
}

TEST(StartUpHardware, WithoutTheMultiplexerTheSubjectSwitchDoesNotRun) {
  Harness h(scenario(R"({"boards": [{"number": 0, "kind": "oximeter"}, {"number": 1, "kind": "analogOut"}]})"));
  System& s = h.sys;
  ASSERT_FALSE(h.ended());
  EXPECT_EQ(s.Form5.Text1.text(), "Multiplexer not Detected");
  EXPECT_EQ(s.Globals.CurrentSubject, 1);
  EXPECT_EQ(s.Globals.CurrentSubjectID, "");
  Form1& e = s.Form1;
  for (int16_t w : {e.transWait, e.RedGainwait, e.IRGainwait, e.RedCNTLTimer, e.IRCNTLTimer, e.RedGoalTimer,
                    e.IRGoalTimer})
    EXPECT_EQ(w, 0);
  EXPECT_EQ(s.Globals.SubjectSettings[0], (std::array<float, 15>{}));
  EXPECT_TRUE(s.Globals.MonitoringStopped);
  EXPECT_EQ(h.simulation.oximeter->ledDrive(0), 0.0f);
  EXPECT_EQ(h.simulation.oximeter->ledDrive(1), 0.0f);
  EXPECT_EQ(e.currentgain, 1.0f);
}

// Two oximeter boards: each is calibrated when its serial is read, the last one's gains stand
// and fill the gain histories. The first unit is found in the calibration library file (which
// also sets the version line), the second in the built-in table.
TEST(StartUpHardware, TwoOximeterBoardsAreBothCalibratedAndTheLastWins) {
  HarnessOptions o = withFakes({{0, "USB-1408FS", "0ABCDEF9"}, {3, "PMD-1408FS", kKnownSerial}});
  o.prepareDrive = [](test::TempDrive& d) {
    std::ofstream(d.native("C:\\zar\\CalLib.txt"), std::ios::binary)
        << "Vantrel,calibration,library,2,7,3\r\n"
        << "ABCDEF9,1.5,2.5,3.5,4.5,5.5,6.5,7.5,8.5,1.25,2.25,3.25,4.25,5.25,6.25,7.25,8.25\r\n";
  };
  Harness h(o);
  System& s = h.sys;
  ASSERT_FALSE(h.ended());
  EXPECT_TRUE(h.dialogs.messages().empty());
  EXPECT_EQ(s.Form5.Label6.caption(), "Version: 2.7.3");  // the first board's lookup ran

  Form1& e = s.Form1;
  EXPECT_EQ(e.OximeterBoard, 3);
  EXPECT_EQ(e.AnalogInScan1.boardNum(), 3);
  EXPECT_EQ(e.RedGainCal, test::kDefaultRedGains);
  EXPECT_EQ(e.IRGainCal, test::kDefaultIRGains);
  ASSERT_EQ(e.RedGainHistory.size(), 256u);
  ASSERT_EQ(e.IRGainHistory.size(), 256u);
  for (size_t i = 0; i < 256; ++i) {
    ASSERT_EQ(e.RedGainHistory[i], 161.0f) << i;
    ASSERT_EQ(e.IRGainHistory[i], 93.0f) << i;
  }

  // The same two boards the other way round: the library unit's gains stand.
  HarnessOptions swapped = withFakes({{0, "USB-1408FS", kKnownSerial}, {3, "PMD-1408FS", "0ABCDEF9"}});
  swapped.prepareDrive = o.prepareDrive;
  Harness h2(swapped);
  EXPECT_EQ(h2.sys.Form1.RedGainCal[0], 1.5f);
  EXPECT_EQ(h2.sys.Form1.IRGainCal[0], 1.25f);
  EXPECT_EQ(h2.sys.Form1.RedGainHistory[255], 4.5f);
}

// A serial query that answers a value that is no character code makes a key that matches
// nothing, even when its low byte would spell a known key.
TEST(StartUpHardware, SerialCodeOutsideTheCharacterRangeFallsBackWithBothWarnings) {
  const struct {
    const char* what;
    int code;  // device index 2 of the known serial "01F3A0C7"
    bool warned;
  } cases[] = {
      {"the character itself", 'F', false},
      {"the character plus 256", 'F' + 256, true},
      {"a negative code", -1, true},
      {"far outside", 65536, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h(scenario(R"({"boards": [{"number": 0, "kind": "oximeter", "serialCodes": [48, 49, )" +
                       std::to_string(c.code) + R"(, 51, 65, 48, 67, 55]}]})"));
    ASSERT_FALSE(h.ended());
    const auto& m = h.dialogs.messages();
    if (!c.warned) {
      EXPECT_TRUE(m.empty());
      continue;
    }
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].title, "QVT");
    EXPECT_TRUE(m[0].text.starts_with(calibration::FileNotFoundText));
    EXPECT_EQ(m[1].title, "QVT");
    EXPECT_TRUE(m[1].text.starts_with(calibration::NotConfirmedText));
    EXPECT_EQ(h.sys.Form1.RedGainCal, test::kDefaultRedGains);
    EXPECT_TRUE(h.sys.Globals.OximeterFound);
    EXPECT_TRUE(h.sys.Form5.visible());
  }
}

}  // namespace
}  // namespace vantrel
