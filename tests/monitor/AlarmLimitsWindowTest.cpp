// The alarm window's buttons: the constraint checks in their order, the default values, the
// presets file it writes (and the start-up reads back), "Set Alarms" and "Alarm Silent" on the
// monitoring windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "monitor/Form26.h"
#include "monitor/Form4.h"
#include "monitor/Form7.h"
#include "monitor/Form9.h"
#include "shell/DefaultAlarmLimits.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::Harness;
using test::HarnessOptions;

// Drives the alarm window (Form7) through its buttons and compares three things: the limits in
// force in Globals, the window's own fields and the bytes of the presets file. A test usually
// opens the window from a monitoring window, ticks a box, types into its combo and presses
// Command1 to apply or Command3 to apply and save. A box must be ticked for its entry to become a
// limit. A restart is played by building a second harness whose drive is given the saved file.
constexpr const char* kPresets = "C:\\zar\\ZRXpresets.txt";

// Binary mode keeps every CR and LF as stored, which the exact comparisons depend on. A file that
// cannot be opened gives an empty string, so a missing file shows up as a failed comparison and
// not as an exception.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The last line gets its CR LF too: {"kept"} becomes the six bytes "kept\r\n".
std::string crlfLines(const std::vector<std::string>& lines) {
  std::string b;
  for (const std::string& l : lines) b += l + "\r\n";
  return b;
}

// The text is moved into the lambda, so the options own it after this function has returned. The
// temporary stream closes at the end of its statement, which puts the whole file on the drive
// before the hook returns.
HarnessOptions withFile(std::string bytes) {
  HarnessOptions o = test::simulatedBoards();
  o.prepareDrive = [bytes = std::move(bytes)](test::TempDrive& d) {
    std::ofstream(d.native(kPresets), std::ios::binary) << bytes;
  };
  return o;
}

class AlarmWindow : public ::testing::Test {
 protected:
  explicit AlarmWindow(HarnessOptions options = test::simulatedBoards()) : h(std::move(options)) {}
  // The operator's road into the window: "Set Alarms" on the monitoring window.
  void open() {
    h.sys.Form4.Show();
    h.press(h.sys.Form4.Command3);
    // Messages raised on the way in are dropped, so a test that counts messages sees only those
    // its own presses cause.
    h.dialogs.clear();
  }
  void tick(vb::CheckBox& c) { c.setValue(vb::CheckBox::Checked); }

  // Must stay declared ahead of g and f: members are initialised in declaration order, and both
  // references are bound to parts of this harness's system.
  Harness h;
  Globals& g = h.sys.Globals;
  Form7& f = h.sys.Form7;
};

TEST_F(AlarmWindow, SetAlarmsDisablesTheCallerAndShowsTheLimitsInForce) {
  // Both the limit and the field are changed behind the window's back. The "150" read after
  // opening can then only come from the limit in force, copied over whatever the field held.
  g.AlarmLimits.HRLowLimit = 150;
  f.Combo6.setText("whatever was typed");
  open();
  EXPECT_TRUE(f.visible());
  EXPECT_FALSE(h.sys.Form4.enabled());
  // Only the window the operator came from is disabled; Form9 was not the caller and stays usable.
  EXPECT_TRUE(h.sys.Form9.enabled());
  EXPECT_EQ(f.Combo6.text(), "150");
  EXPECT_EQ(f.Combo1.text(), "800");

  h.press(f.Command1);
  EXPECT_FALSE(f.visible());
  EXPECT_TRUE(h.sys.Form4.enabled());
  EXPECT_TRUE(h.dialogs.messages().empty());
}

TEST_F(AlarmWindow, DefaultValuesThenSaveWritesTheFileExactly) {
  open();
  h.press(f.Command2);
  EXPECT_TRUE(f.visible());  // the defaults leave the window open
  // Taking the defaults touches only the window and the limits; the file appears with Command3.
  EXPECT_FALSE(fs::exists(h.drive.native(kPresets)));
  h.press(f.Command3);
  EXPECT_FALSE(f.visible());
  // The file has 28 lines: 14 flags written as #TRUE# or #FALSE#, then 14 numbers. Their order is
  // the format the start-up reads, so a line moved or added here would put old files out of step.
  EXPECT_EQ(readBytes(h.drive.native(kPresets)),
            crlfLines({"#FALSE#", "#TRUE#", "#FALSE#", "#TRUE#", "#FALSE#", "#TRUE#", "#FALSE#", "#TRUE#", "#FALSE#",
                       "#FALSE#", "#FALSE#", "#FALSE#", "#TRUE#", "#FALSE#", "800", "10", "900", "120", "100", "70",
                       "450", "40", "43", "32", "100", "20", "7.5", "3.5"}));
  // The save writes to a ".new" file next to the real one, and a successful save must not leave it
  // behind.
  EXPECT_FALSE(fs::exists(h.drive.native(std::string(kPresets) + ".new")));
}

TEST_F(AlarmWindow, SavedSettingsComeBackAfterARestart) {
  open();
  f.Combo10.setText("140 %");
  f.Combo9.setText("10 %");
  tick(f.Check10);
  f.Combo12.setText("8.5");
  f.Combo11.setText("2.5");
  tick(f.Check2);
  f.Combo2.setText("700");
  f.Option2.setValue(true);  // degrees F: 109.4 and 89.6
  h.press(f.Command3);
  ASSERT_TRUE(h.dialogs.messages().empty());

  // Nothing is shared with the first system except the file's bytes, so each value found here has
  // been through the file.
  Harness again(withFile(readBytes(h.drive.native(kPresets))));
  const AlarmLimits& L = again.sys.Globals.AlarmLimits;
  EXPECT_EQ(L.DeepDistentionRatio, 1.4f);
  EXPECT_EQ(L.LightDistentionRatio, 0.1f);
  // The rate entries are held as reciprocals: 8.5 becomes about 0.118 and 2.5 becomes 0.4, so the
  // larger number typed is the smaller ratio. The window still shows the number as typed.
  EXPECT_EQ(L.DeepRateRatio, 1.0f / 8.5f);
  EXPECT_EQ(L.LightRateRatio, 1.0f / 2.5f);
  EXPECT_EQ(L.HRHighLimit, 700.0f);
  EXPECT_EQ(L.TempHighLimit, 109.4f);
  EXPECT_EQ(L.TempLowLimit, 89.6f);
  Form7& f2 = again.sys.Form7;
  EXPECT_EQ(f2.Combo10.text(), "140 %");
  EXPECT_EQ(f2.Combo9.text(), "10 %");
  EXPECT_EQ(f2.Combo12.text(), "8.5");
  EXPECT_EQ(f2.Check10.value(), vb::CheckBox::Checked);
  EXPECT_EQ(f2.Check2.value(), vb::CheckBox::Checked);
  EXPECT_TRUE(again.sys.Globals.UseFahrenheit);
  EXPECT_TRUE(again.dialogs.messages().empty());
}

// One refused entry per message: the message, the limit in force put back on yellow, the window
// open and both monitoring windows enabled again.
TEST_F(AlarmWindow, EachRefusalShowsItsMessageAndPutsTheLimitBack) {
  struct Case {
    const char* message;
    // Returns the field it typed into, so that the loop can check its text and colour without
    // knowing which one the case is about.
    std::function<vb::ComboBox&(Form7&)> enter;  // ticks the box and types the entry
    const char* putBack;
  };
  // Holds pointers to members and not controls, because each case builds a new Form7 and the same
  // entry has to work on that one.
  const auto entry = [](vb::CheckBox Form7::*box, vb::ComboBox Form7::*field, const char* text) {
    return [=](Form7& w) -> vb::ComboBox& {
      (w.*box).setValue(vb::CheckBox::Checked);
      (w.*field).setText(text);
      return w.*field;
    };
  };
  // Several entries sit just past an accepted value: 24 is refused here as a low breath rate while
  // 25 is taken in the edge test, and 101 is refused for oxygen where 100 is taken. The ratio rows
  // expect the number shown in the field, 7.5, and not its reciprocal.
  const Case cases[] = {
      {"Pulse Distention High Alarm Constraint Invalid", entry(&Form7::Check1, &Form7::Combo1, "801"), "800"},
      {"Pulse Distention low Alarm Constraint Invalid", entry(&Form7::Check5, &Form7::Combo5, "-1"), "10"},
      {"Heart Rate High Alarm Constraint Invalid", entry(&Form7::Check2, &Form7::Combo2, "89"), "900"},
      {"Heart Rate Low Alarm Constraint Invalid", entry(&Form7::Check6, &Form7::Combo6, "89"), "120"},
      {"Oxygen Saturation Low Alarm Constraint Invalid", entry(&Form7::Check7, &Form7::Combo7, "101"), "70"},
      {"Breath Rate High Alarm Constraint Invalid", entry(&Form7::Check4, &Form7::Combo4, "451"), "450"},
      {"Breath Rate Low Alarm Constraint Invalid", entry(&Form7::Check8, &Form7::Combo8, "24"), "40"},
      {"Temperature High Alarm Constraint Invalid", entry(&Form7::Check11, &Form7::Combo15, "warm"), "43"},
      {"Temperature Low Alarm Constraint Invalid", entry(&Form7::Check12, &Form7::Combo16, "3"), "32"},
      {"Anesthesia#2 High Alarm Constraint Invalid", entry(&Form7::Check10, &Form7::Combo12, "101"), "7.5"},
      {"Anesthesia#2 Low Alarm Constraint Invalid", entry(&Form7::Check10, &Form7::Combo11, "0"), "3.5"}  // no ratio for 0,
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A new system for each case, so that no ticked box, yellow field or changed limit from one
    // refusal can affect the next.
    Harness fresh(test::simulatedBoards());
    Form7& w = fresh.sys.Form7;
    // Comes in by Form9, where the other tests use Form4, so the refusals also cover the second
    // caller.
    fresh.sys.Form9.Show();
    fresh.press(fresh.sys.Form9.Command2);
    fresh.dialogs.clear();
    // A copy of the whole set, taken before anything is typed: a refused entry must leave all the
    // limits as they were, not only its own.
    const AlarmLimits before = fresh.sys.Globals.AlarmLimits;
    vb::ComboBox& field = c.enter(w);
    fresh.press(w.Command1);
    EXPECT_EQ(fresh.dialogs.messageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(fresh.dialogs.messages().at(0).title, "QVT");
    EXPECT_EQ(field.text(), c.putBack);
    EXPECT_EQ(field.backColor(), vb::colors::Yellow);
    EXPECT_TRUE(w.visible());
    EXPECT_TRUE(fresh.sys.Form4.enabled());
    EXPECT_TRUE(fresh.sys.Form9.enabled());
    // The flag is down again once the press has been dealt with, even though the entry was
    // refused.
    EXPECT_FALSE(fresh.sys.Globals.AlarmLimitInvalid);
    EXPECT_EQ(fresh.sys.Globals.AlarmLimits, before);

    // Corrected, the yellow goes and the window closes.
    field.setText(c.putBack);
    fresh.press(w.Command1);
    EXPECT_EQ(field.backColor(), vb::colors::WindowBackground);
    EXPECT_FALSE(w.visible());
  }
}

// A high of 70 against a low of 71 is refused and its field goes back to 100. The low check runs
// after that and measures 71 against 100, so it is taken. If it still saw the 70, a second message
// would appear and 71 would be lost.
TEST_F(AlarmWindow, AFailedHighCheckIsPutBackBeforeTheLowCheckReadsIt) {
  open();
  tick(f.Check3);
  tick(f.Check7);
  f.Combo3.setText("70");
  f.Combo7.setText("71");
  h.press(f.Command1);
  EXPECT_EQ(h.dialogs.messageTexts(), std::vector<std::string>{"Oxygen Saturation High Alarm Constraint Invalid"});
  EXPECT_EQ(f.Combo3.text(), "100");
  EXPECT_EQ(g.AlarmLimits.SpO2LowLimit, 71.0f);
  EXPECT_EQ(g.AlarmLimits.SpO2HighLimit, 100.0f);
}

TEST_F(AlarmWindow, EntriesAtTheEdgesAreTaken) {
  open();
  for (vb::CheckBox* c : {&f.Check3, &f.Check7, &f.Check8, &f.Check4}) tick(*c);
  f.Combo3.setText("100");
  f.Combo7.setText("100");  // high and low equal
  f.Combo8.setText("25");   // below the list, inside the range
  // 34 lies under the low limit of 40 in force but above the 25 typed with it. The test fails if
  // the high entry is held against the old low limit.
  f.Combo4.setText("34");
  h.press(f.Command1);
  EXPECT_TRUE(h.dialogs.messages().empty());
  EXPECT_EQ(g.AlarmLimits.SpO2LowLimit, 100.0f);
  EXPECT_EQ(g.AlarmLimits.BRLowLimit, 25.0f);
  EXPECT_EQ(g.AlarmLimits.BRHighLimit, 34.0f);
  EXPECT_FALSE(f.visible());
}

// Text that is no number is replaced by 10000 in the high field and -10000 in the low one, each
// far out on its own side. With the box clear this raises no message, and the limit in force stays
// at 800.
TEST_F(AlarmWindow, ANonNumberWithItsBoxClearBecomesAnOutOfRangeNumber) {
  open();
  f.Combo1.setText("lots");
  f.Combo5.setText("few");
  h.press(f.Command1);
  EXPECT_TRUE(h.dialogs.messages().empty());
  EXPECT_FALSE(f.visible());
  EXPECT_EQ(f.Combo1.text(), "10000");
  EXPECT_EQ(f.Combo5.text(), "-10000");
  EXPECT_EQ(g.AlarmLimits.PDHighLimit, 800.0f);
}

// A refusal keeps the window open but does not stop the write. The refused 89 never reaches the
// file, because by then the field and the limit are back at 900.
TEST_F(AlarmWindow, SaveWritesTheFileEvenWithARefusedEntry) {
  open();
  tick(f.Check6);
  f.Combo6.setText("95");
  tick(f.Check2);
  f.Combo2.setText("89");
  h.press(f.Command3);
  EXPECT_TRUE(f.visible());
  const std::string bytes = readBytes(h.drive.native(kPresets));
  // Line 17 keeps the limit in force, line 18 takes the accepted entry.
  EXPECT_NE(bytes.find("\r\n900\r\n95\r\n"), std::string::npos) << bytes;
}

TEST_F(AlarmWindow, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept) {
  const std::string old = crlfLines({"kept"});
  { std::ofstream(h.drive.native(kPresets), std::ios::binary) << old; }
  fs::create_directory(h.drive.native(std::string(kPresets) + ".new"));  // the write beside it fails
  open();
  tick(f.Check6);
  f.Combo6.setText("150");
  h.press(f.Command3);
  ASSERT_EQ(h.dialogs.messages().size(), 1u);
  // The message spells the drive with a small "c:", and the search is case-sensitive, so kPresets
  // would not match here.
  const std::string text = h.dialogs.messages()[0].text;
  EXPECT_NE(text.find("c:\\zar\\ZRXpresets.txt"), std::string::npos) << text;
  // The old file survives because the new text goes to the ".new" file first, and that is the step
  // that fails.
  EXPECT_EQ(readBytes(h.drive.native(kPresets)), old);
  EXPECT_EQ(g.AlarmLimits.HRLowLimit, 150.0f);  // the limits in force stay as set
}

TEST_F(AlarmWindow, DefaultValuesLeaveTheTemperatureSettingsAlone) {
  open();
  // Three different values tell the outcomes apart: 43 would mean the default was applied, 41 that
  // the typed entry was taken, and 40 that the limit was left alone.
  g.AlarmLimits.TempHighLimit = 40;
  tick(f.Check11);
  f.Combo15.setText("41");
  f.Check1.setValue(vb::CheckBox::Checked);
  h.press(f.Command2);
  EXPECT_EQ(f.Check1.value(), vb::CheckBox::Unchecked);
  EXPECT_EQ(f.Check5.value(), vb::CheckBox::Checked);
  EXPECT_EQ(f.Check11.value(), vb::CheckBox::Checked);
  EXPECT_EQ(f.Combo15.text(), "41");
  EXPECT_EQ(g.AlarmLimits.TempHighLimit, 40.0f);
  // Comparing the whole set shows that every other limit is at its default, with the high
  // temperature as the one exception.
  AlarmLimits expected = test::defaultAlarmLimits();
  expected.TempHighLimit = 40;
  EXPECT_EQ(g.AlarmLimits, expected);
}

// The alarm window is never opened here, yet its unit option and fields must follow. 43 becomes 43
// × 1.8 + 32 = 109.4 and 32 becomes 89.6; the way back must give exactly 43 and 32, so switching
// units does not make the limits creep.
TEST_F(AlarmWindow, TheTemperatureWindowsUnitButtonsConvertTheLimitsInForce) {
  h.sys.Form26.Show();
  h.click(h.sys.Form26.Option2);
  EXPECT_TRUE(g.UseFahrenheit);
  EXPECT_TRUE(f.Option2.value());
  EXPECT_EQ(f.Combo13.text(), "109.4");
  EXPECT_EQ(g.AlarmLimits.TempHighLimit, 109.4f);
  EXPECT_EQ(g.AlarmLimits.TempLowLimit, 89.6f);
  h.click(h.sys.Form26.Option1);
  EXPECT_FALSE(g.UseFahrenheit);
  EXPECT_EQ(g.AlarmLimits.TempHighLimit, 43.0f);
  EXPECT_EQ(g.AlarmLimits.TempLowLimit, 32.0f);
}

// One flag in Globals serves both windows, so pressing the button on Form9 must also change the
// caption on Form4, which is not shown in this test.
TEST_F(AlarmWindow, AlarmSilentTogglesBothWindowsCaptions) {
  h.sys.Form9.Show();
  h.press(h.sys.Form9.Command9);
  EXPECT_TRUE(g.AlarmSilent);
  EXPECT_EQ(h.sys.Form4.Command9.caption(), "Turn Sound On");
  EXPECT_EQ(h.sys.Form9.Command9.caption(), "Turn Sound On");
  h.press(h.sys.Form9.Command9);
  EXPECT_FALSE(g.AlarmSilent);
  EXPECT_EQ(h.sys.Form4.Command9.caption(), "Alarm Silent");
}

}  // namespace
}  // namespace vantrel
