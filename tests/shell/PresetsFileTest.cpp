/*
 * Checks the parsing of the alarm presets on lists of strings in memory, without a window or a
 * drive. The tests start from one valid 28-line list, and the fault and number cases overwrite
 * single lines of a fresh copy, so a wrong result points to that line. A reading gives either the
 * presets or a problem with its line number. Line numbers count from 1, list indexes from 0.
 */
#include "shell/PresetsFile.h"

#include <gtest/gtest.h>

#include <string>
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
  // Stops the test here when parsing failed, since the next line dereferences the presets.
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
  // Blanks are skipped even between digits, so "1 00" reads as 100.
  const struct {
    int line;
    const char* text;
    float number;
  } cases[] = {{15, "800 um", 800.0f}, {24, "10.5abc", 10.5f}, {17, " 700bpm", 700.0f},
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

TEST(PresetsFile, FlagTexts) {
  const struct {
    const char* text;
    std::optional<bool> flag;
  } cases[] = {{"#TRUE#", true}, {"#FALSE#", false}, {" #true# ", true}, {"TRUE", true}, {"False", false},
               {"-1", true},     {"0", false},       {"yes", std::nullopt}, {"", std::nullopt}, {"#TRUE", std::nullopt}};
  // An unreadable text must give nullopt, which differs from false. Case and outer blanks don't
  // matter, but a lone leading # does: "TRUE" passes, "#TRUE" fails.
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

TEST(PresetsFile, ShortFileIsRejectedAtTheFirstMissingLine) {
  auto lines = savedFile();
  lines.resize(27);
  const PresetsReading r = parsePresets(lines);
  EXPECT_FALSE(r.presets);
  EXPECT_EQ(r.problem.line, 28);
  EXPECT_FALSE(parsePresets({}).presets);
}

TEST(PresetsFile, MessageNamesFileAndLine) {
  const std::string m = presetsProblemMessage("c:\\zar\\ZRXpresets.txt", {17, "\"abc\" is not a number"});
  EXPECT_NE(m.find("c:\\zar\\ZRXpresets.txt"), std::string::npos);
  EXPECT_NE(m.find("line 17"), std::string::npos);
}

}  // namespace
}  // namespace vantrel
