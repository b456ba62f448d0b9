/*
 * Checks how the 28 lines of an alarm settings file become presets or one named problem, working
 * on strings in memory with no disk or window. The tests start from a fresh copy of one valid set
 * of lines, change a few of them, and pass the result to the parser. A usable file yields presets
 * and an unusable one yields none, with the problem holding a line number counted from 1 and a
 * reason. The message builder then wraps that problem with the file's path for the operator. Since
 * the base lines are valid, a refusal comes from the edit a case makes.
 */
#include "shell/PresetsFile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vantrel {
namespace {

// A file as "Save Alarm Settings" writes it: Fahrenheit, limits, 120 % / 30 %, factors 6 and 3.
std::vector<std::string> savedFile() {
  std::vector<std::string> lines = {"#TRUE#", "#FALSE#", "#TRUE#", "#FALSE#", "#TRUE#", "#FALSE#", "#TRUE#",
                                    "#FALSE#", "#TRUE#", "#FALSE#", "#TRUE#", "#FALSE#", "#FALSE#", "#TRUE#"};
  for (const char* n : {"800", "10", "900", "120", "100", "70", "450", "40", "100", "90", "120", "30", "6", "3"})
    lines.push_back(n);
  return lines;
}

TEST(PresetsFile, ReadsFlagsNumbersAndRatioTexts) {
  const PresetsReading r = parsePresets(savedFile());
  // Stops the test here, because the next line dereferences the presets.
  ASSERT_TRUE(r.presets);
  const AlarmPresets& p = *r.presets;
  EXPECT_TRUE(p.flags[0]);
  EXPECT_FALSE(p.flags[1]);
  EXPECT_FALSE(p.flags[12]);  // Celsius not selected
  EXPECT_TRUE(p.flags[13]);
  EXPECT_FLOAT_EQ(p.numbers[0], 800);
  EXPECT_FLOAT_EQ(p.numbers[8], 100);  // temperature high, in the file's unit
  EXPECT_FLOAT_EQ(p.numbers[10], 120);
  EXPECT_EQ(p.ratioTexts, (std::array<std::string, 4>{"120", "30", "6", "3"}));
}

// A number line counts for its leading number, as a hand-written file may give a unit after it.
TEST(PresetsFile, NumberLinesReadTheirLeadingNumber) {
  const struct {
    int line;
    const char* text;
    float number;
  } cases[] = {{15, "800 um", 800.0f}, {24, "90.5abc", 90.5f}, {17, " 700bpm", 700.0f},
               {27, "6 times", 6.0f},  {16, "-0", 0.0f},       {19, "1 00", 100.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto lines = savedFile();
    lines[size_t(c.line - 1)] = c.text;
    const PresetsReading r = parsePresets(lines);
    ASSERT_TRUE(r.presets);
    EXPECT_EQ(r.presets->numbers[size_t(c.line - 15)], c.number);
  }
}

// Case and outer blanks do not matter, and -1 and 0 count as flags too. A lone leading # is
// refused, as are empty text and other words, which give no value rather than false.
TEST(PresetsFile, FlagTexts) {
  const struct {
    const char* text;
    std::optional<bool> flag;
  } cases[] = {{"#TRUE#", true}, {"#FALSE#", false}, {" #true# ", true}, {"TRUE", true}, {"False", false},
               {"-1", true},     {"0", false},       {"yes", std::nullopt}, {"", std::nullopt}, {"#TRUE", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(parsePresetFlag(c.text), c.flag) << c.text;
}

TEST(PresetsFile, UnusableFileNamesItsFirstBadLine) {
  const struct {
    const char* what;
    int line;
    std::string text;
    int expectedLine;
  } cases[] = {
      {"flag that is not a flag", 5, "maybe", 5},
      {"number line with text first", 17, "abc", 17},
      {"number line with only a unit", 15, "um", 15},
      {"empty number line", 22, "", 22},
      {"number line with a sign and no digits", 16, "-x", 16},
      {"rate factor of 0", 27, "0", 27},
      {"negative rate factor", 28, "-3", 28},
      // Numbers a double holds but a single-precision limit does not.
      {"limit beyond the single range", 15, "1e39", 15},
      {"rate factor whose inverse is beyond the single range", 27, "1e-40", 27},
      {"percentage not in the too-deep list", 25, "75", 25},
      {"percentage not in the too-light list", 26, "50", 26},
      {"two faults: the first is named", 3, "x", 3},
  };
  for (const auto& c : cases) {
    auto lines = savedFile();
    lines[size_t(c.line - 1)] = c.text;
    if (std::string(c.what).starts_with("two")) lines[20] = "y";
    const PresetsReading r = parsePresets(lines);
    EXPECT_FALSE(r.presets) << c.what;
    EXPECT_EQ(r.problem.line, c.expectedLine) << c.what;
  }
}

// The file holds the limits in force, which the window took only through its checks: a value
// the window's "Set" would refuse is refused here too, with the same ranges and order.
TEST(PresetsFile, LimitsTheWindowWouldRefuseAreRefusedWithTheirLineAndWhy) {
  // Where both lines of a pair are out of range, the high limit's line is named, as it comes
  // first. A pair in the wrong order is also reported on its first line. The two factors of 1e-40
  // are equal, so they pass the order check and reach the division check: 1 / 1e-40 is 1e40,
  // beyond a float's largest value of about 3.4e38.
  const struct {
    const char* what;
    std::vector<std::pair<int, const char*>> edits;
    int line;
    std::string why;
  } cases[] = {
      {"heart rate low -500, high 5", {{17, "5"}, {18, "-500"}}, 17,
       "the heart rate high limit \"5\" is not from 90 to 900"},
      {"oxygen saturation -50 to 1000", {{19, "1000"}, {20, "-50"}}, 19,
       "the oxygen saturation high limit \"1000\" is not from 0 to 100"},
      {"a low limit out of range", {{16, "-5"}}, 16, "the pulse distention low limit \"-5\" is not from 0 to 800"},
      {"high below low", {{21, "100"}, {22, "200"}}, 21,
       "the breath rate high limit \"100\" is below the breath rate low limit on line 22"},
      {"heart rate just below its range", {{18, "89"}}, 18, "the heart rate low limit \"89\" is not from 90 to 900"},
      // The file selects degrees F: its temperature limits are checked against that range.
      {"a degrees C limit with degrees F selected", {{24, "32"}}, 24,
       "the temperature low limit \"32\" is not from 40 to 120"},
      {"a degrees F limit with degrees C selected", {{13, "#TRUE#"}}, 23,
       "the temperature high limit \"100\" is not from 4 to 49"},
      {"a factor of 1e-30", {{27, "1e-30"}}, 27,
       "the too-deep rate factor \"1e-30\" is below the too-light rate factor on line 28"},
      {"a factor above 100", {{27, "150"}}, 27, "the too-deep rate factor \"150\" is not above 0 and up to 100"},
      {"a too-light factor of 0", {{28, "0"}}, 28, "the too-light rate factor \"0\" is not above 0 and up to 100"},
      {"both factors too small to divide 1 by", {{27, "1e-40"}, {28, "1e-40"}}, 27,
       "the too-deep rate factor \"1e-40\" is too small to divide 1 by"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto lines = savedFile();
    for (const auto& [line, text] : c.edits) lines[size_t(line - 1)] = text;
    const PresetsReading r = parsePresets(lines);
    EXPECT_FALSE(r.presets);
    EXPECT_EQ(r.problem.line, c.line);
    EXPECT_EQ(r.problem.what, c.why);
  }
}

// The ends of every range, equal limits and equal factors are what the window takes.
TEST(PresetsFile, LimitsAtTheEndsOfTheirRangesAreTaken) {
  // Both lines of a pair are set together, since one edit alone could break the order: a high
  // heart rate of 90 would fall below the saved low of 120.
  const std::vector<std::pair<int, const char*>> edits[] = {
      {{15, "0"}, {16, "0"}},     {{15, "800"}, {16, "800"}}, {{17, "90"}, {18, "90"}},   {{17, "900"}, {18, "900"}},
      {{19, "100"}, {20, "0"}},   {{21, "450"}, {22, "25"}},  {{23, "40"}, {24, "40"}},   {{23, "120"}, {24, "40"}},
      {{27, "100"}, {28, "100"}}, {{27, "0.5"}, {28, "0.5"}},
  };
  for (const auto& e : edits) {
    auto lines = savedFile();
    for (const auto& [line, text] : e) lines[size_t(line - 1)] = text;
    const PresetsReading r = parsePresets(lines);
    EXPECT_TRUE(r.presets) << e[0].first << " " << e[0].second << ": " << r.problem.what;
  }
  auto celsius = savedFile();
  celsius[12] = "#TRUE#";
  celsius[22] = "49";
  celsius[23] = "4";
  EXPECT_TRUE(parsePresets(celsius).presets);
}

// A message quotes at most a line's first 200 characters, however long the line.
TEST(PresetsFile, ALongLineIsQuotedShort) {
  auto lines = savedFile();
  lines[2] = std::string(500000, 'T');
  const PresetsReading r = parsePresets(lines);
  ASSERT_FALSE(r.presets);
  EXPECT_EQ(r.problem.what, "\"" + std::string(200, 'T') + "...\" is not #TRUE# or #FALSE#");
  EXPECT_EQ(presetsProblemMessage("c:\\zar\\ZRXpresets.txt", r.problem),
            "The alarm settings file c:\\zar\\ZRXpresets.txt cannot be used (line 3: \"" + std::string(200, 'T') +
                "...\" is not #TRUE# or #FALSE#). The built-in alarm settings apply; the file is left as it is.");
}

TEST(PresetsFile, ShortFileIsRejectedAtTheFirstMissingLine) {
  auto lines = savedFile();
  lines.resize(27);
  const PresetsReading r = parsePresets(lines);
  EXPECT_FALSE(r.presets);
  EXPECT_EQ(r.problem.line, 28);
  EXPECT_FALSE(parsePresets({}).presets);
}

TEST(PresetsFile, MessageNamesFileAndLine) {
  // The problem is built by hand, so this checks the wording without the parser.
  const std::string m = presetsProblemMessage("c:\\zar\\ZRXpresets.txt", {17, "\"abc\" is not a number"});
  EXPECT_NE(m.find("c:\\zar\\ZRXpresets.txt"), std::string::npos);
  EXPECT_NE(m.find("line 17"), std::string::npos);
}

}  // namespace
}  // namespace vantrel
