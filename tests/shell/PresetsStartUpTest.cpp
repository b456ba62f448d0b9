// The alarm window as the start-up leaves it: its pick lists, and the alarm settings from the
// presets file, from the built-in defaults without one, and from the defaults again, with one
// message, for a file that cannot be used.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "monitor/Form26.h"
#include "monitor/Form28.h"
#include "monitor/Form7.h"
#include "shell/Form5.h"
#include "shell/DefaultAlarmLimits.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

using test::Harness;
using test::HarnessOptions;

constexpr const char* kPresets = "C:\\zar\\ZRXpresets.txt";

// A file as "Save Alarm Settings" writes it: twelve alarms off, Celsius, the default limits.
struct PresetsText {
  std::array<std::string, 28> lines = {
      "#FALSE#", "#FALSE#", "#FALSE#", "#FALSE#", "#FALSE#", "#FALSE#", "#FALSE#", "#FALSE#", "#FALSE#", "#FALSE#",
      "#FALSE#", "#FALSE#", "#TRUE#",  "#FALSE#", "800",     "10",      "900",     "120",     "100",     "70",
      "450",     "40",      "43",      "32",      "100",     "20",      "7.5",     "3.5"};
  size_t count = 28;  // lines written
  std::string eol = "\r\n";

  std::string& line(int n) { return lines[size_t(n - 1)]; }
  std::string bytes() const {
    std::string b;
    for (size_t i = 0; i < count; ++i) b += lines[i] + eol;
    return b;
  }
};

HarnessOptions withPresets(const PresetsText& file) {
  HarnessOptions o;
  o.prepareDrive = [bytes = file.bytes()](test::TempDrive& d) {
    std::ofstream(d.native(kPresets), std::ios::binary) << bytes;
  };
  return o;
}

std::string readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}


// The alarm boxes, each with the file line it is set from.
std::array<std::pair<vb::CheckBox*, int>, 12> boxesByLine(Form7& f) {
  return {{{&f.Check1, 1},  {&f.Check5, 2},  {&f.Check2, 3},  {&f.Check6, 4},  {&f.Check3, 5},  {&f.Check7, 6},
           {&f.Check4, 7},  {&f.Check8, 8},  {&f.Check11, 9}, {&f.Check12, 10}, {&f.Check9, 11}, {&f.Check10, 12}}};
}

// What the built-in settings show: Celsius with "43" and "32", every box clear, the default texts.
void expectBuiltInSettings(Harness& h) {
  System& s = h.sys;
  Form7& f = s.Form7;
  EXPECT_EQ(s.Globals.AlarmLimits, test::defaultAlarmLimits());
  EXPECT_FALSE(s.Globals.UseFahrenheit);
  EXPECT_FALSE(s.Globals.TempUnitChosen);
  EXPECT_TRUE(f.Option1.value());
  EXPECT_FALSE(f.Option2.value());
  EXPECT_TRUE(f.Combo15.visible());
  EXPECT_TRUE(f.Combo16.visible());
  EXPECT_FALSE(f.Combo13.visible());
  EXPECT_FALSE(f.Combo14.visible());
  EXPECT_EQ(f.Combo15.text(), "43");
  EXPECT_EQ(f.Combo16.text(), "32");
  EXPECT_EQ(f.Combo13.text(), "109.4");
  EXPECT_EQ(f.Combo14.text(), "89.6");
  for (const auto& [box, line] : boxesByLine(f)) EXPECT_EQ(box->value(), vb::CheckBox::Unchecked) << box->name();
  const std::pair<vb::ComboBox*, const char*> texts[] = {
      {&f.Combo1, "800"}, {&f.Combo5, "10"},  {&f.Combo2, "900"},   {&f.Combo6, "120"},  {&f.Combo3, "100"},
      {&f.Combo7, "70"},  {&f.Combo4, "450"}, {&f.Combo8, "40"},    {&f.Combo10, "100 %"}, {&f.Combo9, "20 %"},
      {&f.Combo12, "7.5"}, {&f.Combo11, "3.5"}};
  for (const auto& [combo, text] : texts) EXPECT_EQ(combo->text(), text) << combo->name();
  EXPECT_TRUE(s.Form26.Option1.value());
  EXPECT_EQ(s.Form26.caption(), "Temperature (C)");
}

TEST(PresetsStartUp, WithoutAFileTheBuiltInSettingsApplyInCelsius) {
  Harness h;
  ASSERT_FALSE(h.ended());
  expectBuiltInSettings(h);
  EXPECT_TRUE(h.dialogs.messages().empty());
  EXPECT_FALSE(std::filesystem::exists(h.drive.native(kPresets)));  // nothing is written
}

TEST(PresetsStartUp, FahrenheitFileConvertsTheShownFieldsAndKeepsItsLimits) {
  PresetsText file;
  file.line(13) = "#FALSE#";
  file.line(14) = "#TRUE#";
  file.line(23) = "100";
  file.line(24) = "90";
  Harness h(withPresets(file));
  ASSERT_FALSE(h.ended());
  System& s = h.sys;
  Form7& f = s.Form7;
  EXPECT_TRUE(s.Globals.UseFahrenheit);
  EXPECT_TRUE(s.Globals.TempUnitChosen);
  EXPECT_TRUE(f.Option2.value());
  EXPECT_FALSE(f.Option1.value());
  EXPECT_TRUE(f.Combo13.visible());
  EXPECT_TRUE(f.Combo14.visible());
  EXPECT_FALSE(f.Combo15.visible());
  EXPECT_FALSE(f.Combo16.visible());
  // The fields shown are the Celsius defaults converted; the limits in force are the file's.
  EXPECT_EQ(f.Combo13.text(), "109.4");
  EXPECT_EQ(f.Combo14.text(), "89.6");
  EXPECT_EQ(s.Globals.AlarmLimits.TempHighLimit, 100.0f);
  EXPECT_EQ(s.Globals.AlarmLimits.TempLowLimit, 90.0f);
  EXPECT_EQ(s.Form26.caption(), "Temperature (F)");
  EXPECT_TRUE(s.Form26.Option2.value());
  EXPECT_TRUE(h.dialogs.messages().empty());
}

TEST(PresetsStartUp, CelsiusFileLeavesTheUnitChosen) {
  Harness h(withPresets(PresetsText{}));
  ASSERT_FALSE(h.ended());
  EXPECT_FALSE(h.sys.Globals.UseFahrenheit);
  EXPECT_TRUE(h.sys.Globals.TempUnitChosen);  // only the built-in settings leave it unchosen
  EXPECT_TRUE(h.sys.Form7.Combo15.visible());
  EXPECT_EQ(h.sys.Form7.Combo15.text(), "43");
  EXPECT_EQ(h.sys.Globals.AlarmLimits, test::defaultAlarmLimits());
}

TEST(PresetsStartUp, LimitsRatiosAndTheirTextsComeFromTheFile) {
  PresetsText file;
  const char* numbers[] = {"650", "25", "700", "250", "99", "85", "300", "35", "39.5", "35.5", "120", "30", "6", "3"};
  for (int i = 0; i < 14; ++i) file.line(15 + i) = numbers[i];
  Harness h(withPresets(file));
  ASSERT_FALSE(h.ended());
  const AlarmLimits& L = h.sys.Globals.AlarmLimits;
  EXPECT_EQ(L.PDHighLimit, 650.0f);
  EXPECT_EQ(L.PDLowLimit, 25.0f);
  EXPECT_EQ(L.HRHighLimit, 700.0f);
  EXPECT_EQ(L.HRLowLimit, 250.0f);
  EXPECT_EQ(L.SpO2HighLimit, 99.0f);
  EXPECT_EQ(L.SpO2LowLimit, 85.0f);
  EXPECT_EQ(L.BRHighLimit, 300.0f);
  EXPECT_EQ(L.BRLowLimit, 35.0f);
  EXPECT_EQ(L.TempHighLimit, 39.5f);
  EXPECT_EQ(L.TempLowLimit, 35.5f);
  EXPECT_EQ(L.DeepDistentionRatio, 120.0f / 100.0f);
  EXPECT_EQ(L.LightDistentionRatio, 30.0f / 100.0f);
  EXPECT_EQ(L.DeepRateRatio, 1.0f / 6.0f);
  EXPECT_EQ(L.LightRateRatio, 1.0f / 3.0f);

  Form7& f = h.sys.Form7;
  const std::pair<vb::ComboBox*, const char*> texts[] = {
      {&f.Combo1, "650"}, {&f.Combo5, "25"},  {&f.Combo2, "700"},    {&f.Combo6, "250"},  {&f.Combo3, "99"},
      {&f.Combo7, "85"},  {&f.Combo4, "300"}, {&f.Combo8, "35"},     {&f.Combo10, "120 %"}, {&f.Combo9, "30 %"},
      {&f.Combo12, "6"},  {&f.Combo11, "3"},
      // The temperature fields keep their default texts whatever the file's limits.
      {&f.Combo15, "43"}, {&f.Combo16, "32"}};
  for (const auto& [combo, text] : texts) EXPECT_EQ(combo->text(), text) << combo->name();
}

// A number line is read for its leading number: a unit or other text after it is no fault.
TEST(PresetsStartUp, NumberLinesWithTextAfterTheNumberLoadTheNumber) {
  PresetsText file;
  file.line(15) = "800 um";
  file.line(24) = "10.5abc";
  file.line(17) = "700bpm";
  Harness h(withPresets(file));
  ASSERT_FALSE(h.ended());
  EXPECT_TRUE(h.dialogs.messages().empty());
  const AlarmLimits& L = h.sys.Globals.AlarmLimits;
  EXPECT_EQ(L.PDHighLimit, 800.0f);
  EXPECT_EQ(L.TempLowLimit, 10.5f);
  EXPECT_EQ(L.HRHighLimit, 700.0f);
  EXPECT_EQ(L.PDLowLimit, 10.0f);  // the lines around them as written
  EXPECT_EQ(h.sys.Form7.Combo1.text(), "800");
  EXPECT_EQ(h.sys.Form7.Combo2.text(), "700");
  EXPECT_TRUE(h.sys.Globals.TempUnitChosen);
}

// The percentage lists take no text of their own: a percentage the file writes another way is
// shown as the list's entry of the same number, so that what is shown is what is in force.
TEST(PresetsStartUp, PercentagesWrittenAnotherWayShowAsTheirListEntries) {
  const struct {
    const char* deep;
    const char* light;
    const char* deepShown;
    const char* lightShown;
  } cases[] = {{"120.0", "30.00", "120 %", "30 %"}, {"+90", "1E1", "90 %", "10 %"}, {" 140 ", "040", "140 %", "40 %"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deep);
    PresetsText file;
    file.line(25) = c.deep;
    file.line(26) = c.light;
    Harness h(withPresets(file));
    ASSERT_FALSE(h.ended());
    EXPECT_TRUE(h.dialogs.messages().empty());
    EXPECT_EQ(h.sys.Form7.Combo10.text(), c.deepShown);
    EXPECT_EQ(h.sys.Form7.Combo9.text(), c.lightShown);
    EXPECT_EQ(h.sys.Form7.Combo10.list(h.sys.Form7.Combo10.listIndex()), c.deepShown);
    EXPECT_EQ(h.sys.Form7.Combo9.list(h.sys.Form7.Combo9.listIndex()), c.lightShown);
  }
}

// One alarm flag at a time, so that a box set from the wrong line shows.
TEST(PresetsStartUp, EachFlagLineTicksItsOwnBox) {
  for (int line = 1; line <= 12; ++line) {
    SCOPED_TRACE("line " + std::to_string(line));
    PresetsText file;
    file.line(line) = "#TRUE#";
    Harness h(withPresets(file));
    ASSERT_FALSE(h.ended());
    for (const auto& [box, from] : boxesByLine(h.sys.Form7))
      EXPECT_EQ(box->value(), from == line ? vb::CheckBox::Checked : vb::CheckBox::Unchecked) << box->name();
  }
}

TEST(PresetsStartUp, LineEndsOfEitherKindReadAlike) {
  const struct {
    const char* what;
    const char* eol;
  } cases[] = {{"CR LF", "\r\n"}, {"LF", "\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PresetsText file;
    file.eol = c.eol;
    file.line(1) = "#TRUE#";
    file.line(13) = "#FALSE#";
    file.line(23) = "109.4";  // the temperature limits in degrees F, as the window writes them then
    file.line(24) = "89.6";
    file.line(28) = "2.5";
    Harness h(withPresets(file));
    ASSERT_FALSE(h.ended());
    EXPECT_TRUE(h.dialogs.messages().empty());
    EXPECT_EQ(h.sys.Form7.Check1.value(), vb::CheckBox::Checked);
    EXPECT_TRUE(h.sys.Globals.UseFahrenheit);
    EXPECT_EQ(h.sys.Form7.Combo11.text(), "2.5");
    EXPECT_EQ(h.sys.Globals.AlarmLimits.LightRateRatio, 1.0f / 2.5f);
  }
}

// A file that cannot be used is not half read: every setting is the built-in one, one message
// names the file and its first bad line, and the file stays as it was.
TEST(PresetsStartUp, UnusableFileFallsBackWholeWithOneMessage) {
  const struct {
    const char* what;
    int line;  // changed line, 0 for none
    const char* text;
    size_t count;  // lines in the file
    int badLine;
  } cases[] = {
      {"an empty file", 0, "", 0, 1},
      {"fewer than 28 lines", 0, "", 27, 28},
      {"a flag line that is not a flag", 6, "maybe", 28, 6},
      {"a number line with text first", 19, "high", 28, 19},
      {"a number line with only a unit", 15, "um", 28, 15},
      {"a rate factor of 0", 27, "0", 28, 27},
      {"a percentage not in its list", 25, "75", 28, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PresetsText file;
    // Settings that would show if any part of the file were taken.
    file.line(1) = "#TRUE#";
    file.line(9) = "#TRUE#";
    file.line(13) = "#FALSE#";
    file.line(23) = "109.4";
    file.line(24) = "89.6";
    file.line(15) = "555";
    if (c.line) file.line(c.line) = c.text;
    file.count = c.count;
    Harness h(withPresets(file));
    ASSERT_FALSE(h.ended());
    ASSERT_TRUE(h.sys.Form5.visible());
    expectBuiltInSettings(h);
    const auto& m = h.dialogs.messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].title, "QVT");
    EXPECT_NE(m[0].text.find("c:\\zar\\ZRXpresets.txt"), std::string::npos) << m[0].text;
    EXPECT_NE(m[0].text.find("line " + std::to_string(c.badLine)), std::string::npos) << m[0].text;
    EXPECT_EQ(readBytes(h.drive.native(kPresets)), file.bytes());
  }
}

// What stands in the file's place, or a file the window could never have written: the
// built-in settings and one message that names the file and says what is wrong, exactly.
TEST(PresetsStartUp, BadInputIsRefusedWithItsPlace) {
  const std::string head = "The alarm settings file c:\\zar\\ZRXpresets.txt cannot be used (";
  const std::string tail = "). The built-in alarm settings apply; the file is left as it is.";
  using Edits = std::vector<std::pair<int, std::string>>;
  using StandIn = std::function<void(const std::filesystem::path&)>;
  const struct {
    const char* what;
    Edits edits;       // to a file the window writes
    StandIn standIn;   // or what stands in the file's place
    std::string message;
  } cases[] = {
      {"heart rate low -500 with high 5", {{17, "5"}, {18, "-500"}}, {},
       head + "line 17: the heart rate high limit \"5\" is not from 90 to 900" + tail},
      {"oxygen saturation -50 to 1000", {{19, "1000"}, {20, "-50"}}, {},
       head + "line 19: the oxygen saturation high limit \"1000\" is not from 0 to 100" + tail},
      {"a factor of 1e-30", {{27, "1e-30"}}, {},
       head + "line 27: the too-deep rate factor \"1e-30\" is below the too-light rate factor on line 28" + tail},
      {"a line of a megabyte", {{2, std::string(1000000, '#')}}, {},
       head + "line 2: \"" + std::string(200, '#') + "...\" is not #TRUE# or #FALSE#" + tail},
      {"a file of 50 MB", {{2, std::string(50 * 1024 * 1024, 'x')}}, {}, head + "it is larger than 1 MB" + tail},
      {"a folder", {}, [](const auto& p) { std::filesystem::create_directory(p); },
       head + "it is a folder, not a file" + tail},
      {"a device", {}, [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
       head + "it is not a regular file" + tail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HarnessOptions o;
    o.prepareDrive = [&](test::TempDrive& d) {
      if (c.standIn) return c.standIn(d.native(kPresets));
      PresetsText file;
      for (const auto& [line, text] : c.edits) file.line(line) = text;
      std::ofstream(d.native(kPresets), std::ios::binary) << file.bytes();
    };
    Harness h(std::move(o));
    ASSERT_FALSE(h.ended());
    expectBuiltInSettings(h);
    const auto& m = h.dialogs.messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].title, "QVT");
    EXPECT_EQ(m[0].text, c.message);
  }
}

TEST(PresetsStartUp, PickListsHoldTheirItemsOnce) {
  Harness h;
  Form7& f = h.sys.Form7;
  const struct {
    vb::ComboBox& combo;
    int16_t count;
    const char* first;
    const char* second;
    const char* last;
  } lists[] = {
      {f.Combo1, 161, "0", "5", "800"},        {f.Combo5, 161, "0", "5", "800"},
      {f.Combo2, 82, "90", "100", "900"},      {f.Combo6, 82, "90", "100", "900"},
      {f.Combo3, 101, "0", "1", "100"},        {f.Combo7, 101, "0", "1", "100"},
      {f.Combo4, 43, "35", "40", "450"},       {f.Combo8, 43, "35", "40", "450"},
      {f.Combo13, 61, "60", "61", "120"},      {f.Combo14, 61, "60", "61", "120"},
      {f.Combo15, 31, "19", "20", "49"},       {f.Combo16, 31, "19", "20", "49"},
      {f.Combo10, 8, "70 %", "80 %", "140 %"}, {f.Combo9, 4, "10 %", "20 %", "40 %"},
      {f.Combo11, 5, "4.5", "4", "2.5"},       {f.Combo12, 11, "5", "5.5", "10"},
      {h.sys.Form28.Combo1, 4, "5", "15", "60"},
  };
  for (const auto& l : lists) {
    SCOPED_TRACE(l.combo.form().name() + "." + l.combo.name());
    ASSERT_EQ(l.combo.listCount(), l.count);
    EXPECT_EQ(l.combo.list(0), l.first);
    EXPECT_EQ(l.combo.list(1), l.second);
    EXPECT_EQ(l.combo.list(int16_t(l.count - 1)), l.last);
  }
  EXPECT_EQ(f.Combo11.items(), (std::vector<std::string>{"4.5", "4", "3.5", "3", "2.5"}));
  EXPECT_EQ(f.Combo12.list(5), "7.5");
  // The unit buttons carry the degree sign.
  EXPECT_EQ(f.Option1.caption(), "\xC2\xB0" "C");
  EXPECT_EQ(f.Option2.caption(), "\xC2\xB0" "F");
}

}  // namespace
}  // namespace vantrel
