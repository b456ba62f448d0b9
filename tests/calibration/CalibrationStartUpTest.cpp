// The unit calibration as the start-up runs it on the simulated boards.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "calibration/GainLookup.h"
#include "platform/daq/sim/Scenario.h"
#include "shell/Form1.h"
#include "shell/Form5.h"
#include "support/DefaultUnitGains.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

using test::Harness;
using test::HarnessOptions;
using test::kDefaultIRGains;
using test::kDefaultRedGains;

// The serial is pasted into the JSON unescaped, so it must hold no quote or backslash. The lambda
// keeps its own copy because it runs after this function has returned.
HarnessOptions oximeterWithSerial(const std::string& serial) {
  HarnessOptions o;
  o.simulated = [serial] {
    return daq::sim::scenarioFromText(R"({"boards": [{"number": 0, "kind": "oximeter", "serial": ")" + serial + R"("}]})",
                                      "unit.json");
  };
  return o;
}

std::vector<std::string> titles(const Harness& h) {
  std::vector<std::string> t;
  for (const auto& m : h.dialogs.messages()) t.push_back(m.title);
  return t;
}

// A unit found in the built-in table gives no message box and reports no version, so Label6 keeps
// the caption it already had.
TEST(CalibrationStartUp, DefaultSimulatedUnitIsCalibratedSilently) {
  Harness h(test::simulatedBoards());
  ASSERT_FALSE(h.ended());
  EXPECT_TRUE(h.dialogs.messages().empty());
  const Form1& e = h.sys.Form1;
  EXPECT_EQ(e.RedGainCal, kDefaultRedGains);
  EXPECT_EQ(e.IRGainCal, kDefaultIRGains);
  // Elements 0..3 show the red gains of codes 7..4, elements 4..7 the infrared ones.
  const char* shown[] = {"16", "33", "81", "161", "9.5", "19", "46", "93"};
  // Gain index 0 belongs to code 7 and index 3 to code 4. Label11(3) therefore shows 161, the same
  // gain that fills the red history below, and Label11(7) shows the infrared 93.
  for (int16_t k = 0; k < 8; ++k) EXPECT_EQ(e.Label11(k).caption(), shown[k]) << k;
  EXPECT_EQ(h.sys.Form5.Label6.caption(), "Version: 1.6");
  // The gain histories start from the calibrated gain of code 4.
  for (float g : e.RedGainHistory) EXPECT_EQ(g, 161.0f);
  for (float g : e.IRGainHistory) EXPECT_EQ(g, 93.0f);
}

// The drive holds no library file, so the search fails twice: first the file is missing, then no
// calibration is confirmed. The texts are compared by their beginning because the support lines
// follow. The start still succeeds, on default gains.
TEST(CalibrationStartUp, UnknownUnitWarnsTwiceAndRunsOnTheDefaultGains) {
  Harness h(oximeterWithSerial("0ABCDEF9"));
  ASSERT_FALSE(h.ended());
  const auto& m = h.dialogs.messages();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(titles(h), (std::vector<std::string>{"QVT", "QVT"}));
  EXPECT_TRUE(m[0].text.starts_with(calibration::FileNotFoundText));
  EXPECT_TRUE(m[1].text.starts_with(calibration::NotConfirmedText));
  EXPECT_EQ(h.sys.Form1.RedGainCal, kDefaultRedGains);
  EXPECT_EQ(h.sys.Form1.IRGainCal, kDefaultIRGains);
  // The program goes on to the main menu.
  EXPECT_TRUE(h.sys.Form5.visible());
}

TEST(CalibrationStartUp, DefaultGainsAreInForceWhileTheSecondWarningIsUp) {
  HarnessOptions o = oximeterWithSerial("0ABCDEF9");
  // The start is held back so that the hook is in place before the first message box can appear.
  o.start = false;
  Harness h(o);
  bool checked = false;
  h.dialogs.onMessage = [&](const test::ScriptedDialogs::Message& m) {
    if (!m.text.starts_with(calibration::NotConfirmedText)) return;
    EXPECT_EQ(h.sys.Form1.RedGainCal, kDefaultRedGains);
    EXPECT_EQ(h.sys.Form1.IRGainCal, kDefaultIRGains);
    checked = true;
  };
  ASSERT_TRUE(h.start());
  // Without this flag the test would also pass if the second warning never came, since the checks
  // live inside the hook.
  EXPECT_TRUE(checked);
}

// The key is the serial without its first character: "0ABCDEF9" is looked up as "ABCDEF9". The
// gains are quarters and halves, which a single holds exactly, so they can be compared for
// equality.
TEST(CalibrationStartUp, UnitFoundInTheLibraryFileTakesItsGainsAndVersion) {
  HarnessOptions o = oximeterWithSerial("0ABCDEF9");
  o.prepareDrive = [](test::TempDrive& d) {
    std::ofstream(d.native("C:\\ZAR\\CalLib.txt"), std::ios::binary)
        << "Vantrel,calibration,library,2,7,3\r\n"
        << "ABCDEF9,1.5,2.5,3.5,4.5,5.5,6.5,7.5,8.5,1.25,2.25,3.25,4.25,5.25,6.25,7.25,8.25\r\n";
  };
  Harness h(o);
  EXPECT_TRUE(h.dialogs.messages().empty());
  EXPECT_EQ(h.sys.Form5.Label6.caption(), "Version: 2.7.3");
  EXPECT_EQ(h.sys.Form1.RedGainCal, (std::array<float, 8>{1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f}));
  EXPECT_EQ(h.sys.Form1.IRGainCal, (std::array<float, 8>{1.25f, 2.25f, 3.25f, 4.25f, 5.25f, 6.25f, 7.25f, 8.25f}));
  EXPECT_EQ(h.sys.Form1.Label11(3).caption(), "4.5");
  EXPECT_EQ(h.sys.Form1.Label11(4).caption(), "1.25");
  // Both histories start from index 3, the gain of code 4: 4.5 for red and 4.25 for infrared. One
  // early and one late element are sampled.
  EXPECT_EQ(h.sys.Form1.RedGainHistory[0], 4.5f);
  EXPECT_EQ(h.sys.Form1.IRGainHistory[255], 4.25f);
}

// Without an oximeter the gains stay zero and the labels keep their dash. This differs from an
// unknown unit, which gets the default gains.
TEST(CalibrationStartUp, NoOximeterBoardLeavesTheGainsAtZero) {
  Harness h;
  EXPECT_EQ(h.sys.Form1.RedGainCal, (std::array<float, 8>{}));
  for (int16_t k = 0; k < 8; ++k) EXPECT_EQ(h.sys.Form1.Label11(k).caption(), "-");
  for (float g : h.sys.Form1.IRGainHistory) EXPECT_EQ(g, 0.0f);
}

}  // namespace
}  // namespace vantrel
