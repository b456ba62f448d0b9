/*
 * Checks how the calibration library is taken apart, one step per function: a line is cut into
 * fields, a file into lines of fields, the first line gives the version caption, and a unit's line
 * gives its gains. The steps hand on a Record, a list of field texts, so a wrong split would show
 * up later as a wrong version or gain. The tests of the file reader run on the fixture's
 * throw-away drive, while the others pass literal values straight in.
 */
#include "calibration/CalLibFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "calibration/CalibrationFixture.h"

namespace vantrel::calibration {
namespace {

// A quote has meaning only at the start of a field. There it shields commas, a doubled quote
// stands for one, and text after the closing quote is appended, so "ab"c gives abc. Without a
// closing quote the field takes the rest of the line. An empty line is one empty field, not zero
// fields.
TEST(CalibrationLibraryFields, SplitsAtEveryCommaKeepingTheTextBetween) {
  struct Case {
    const char* line;
    Record expected;
  };
  const Case cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"", {""}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {" a , b", {" a ", " b"}},
      {"\"1,2\",x", {"1,2", "x"}},
      {"\"say \"\"hi\"\"\",2", {"say \"hi\"", "2"}},
      {"\"ab\"c,d", {"abc", "d"}},
      {"\"open,end", {"open,end"}},
      {"a\"b,c", {"a\"b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(splitFields(c.line), c.expected);
  }
}

class CalibrationLibraryFile : public test::CalibrationTest {
 protected:
  std::filesystem::path file() const { return drive() / "zar" / "CalLib.txt"; }
};

TEST_F(CalibrationLibraryFile, MissingFileOrFolderIsNotAFile) {
  EXPECT_EQ(readCalLibFile(file()), std::nullopt);
  // A folder now sits at the very path of the file, so the path exists but still must not count as
  // a readable file.
  std::filesystem::create_directory(file());
  EXPECT_EQ(readCalLibFile(file()), std::nullopt);
}

// An empty file gives a present but empty list, which differs from the nullopt of a missing file;
// the lookup warns differently for the two.
TEST_F(CalibrationLibraryFile, LinesLoseTheirLineEndsAndAFinalEndAddsNoLine) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Record> expected;
  };
  const Case cases[] = {
      {"empty file", "", {}},
      {"CR LF", "h,0\r\nk,1\r\n", {{"h", "0"}, {"k", "1"}}},
      {"LF", "h,0\nk,1\n", {{"h", "0"}, {"k", "1"}}},
      {"no final end", "h,0\r\nk,1", {{"h", "0"}, {"k", "1"}}},
      {"blank line inside", "h\r\n\r\nk\r\n", {{"h"}, {""}, {"k"}}},
      {"CR inside a line stays", "h\rx\r\n", {{"h\rx"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeCalLib(c.bytes);
    EXPECT_EQ(readCalLibFile(file()), c.expected);
  }
}

// Fields count from zero, so a header needs at least six of them. The texts are joined as they
// stand: "01", " 7" and "b" give "01. 7.b".
TEST(CalibrationLibraryVersion, JoinsHeaderFieldsThreeToFiveWhenPresent) {
  struct Case {
    const char* name;
    std::vector<Record> lines;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"six fields", {{"x", "y", "z", "1", "6", "2"}}, "Version: 1.6.2"},
      {"more fields, texts unconverted", {{"", "", "", "01", " 7", "b", "9"}}, "Version: 01. 7.b"},
      {"five fields", {{"x", "y", "z", "1", "6"}}, std::nullopt},
      {"empty header", {{""}}, std::nullopt},
      {"no lines", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(versionCaption(c.lines), c.expected);
  }
}

// The key takes field 0, so gain n of 1 to 16 sits in field n.
Record unitLine(std::vector<std::string> gains) {
  Record line{"1234567"};
  line.insert(line.end(), gains.begin(), gains.end());
  return line;
}

const std::vector<std::string> kSixteen = {"16.2", "31.4", "83.2", "163.8", "245.8", "488", "1302", "2594",
                                           "9.5",  "18.3", "47.8", "93.6",  "140.3", "277", "738",  "1466"};

TEST(CalibrationLibraryUnitLine, TakesSixteenGainsAboveZero) {
  const std::optional<GainSet> gains = unitGains(unitLine(kSixteen));
  ASSERT_TRUE(gains);
  EXPECT_EQ(gains->red, (std::array<float, 8>{16.2f, 31.4f, 83.2f, 163.8f, 245.8f, 488, 1302, 2594}));
  EXPECT_EQ(gains->ir, (std::array<float, 8>{9.5f, 18.3f, 47.8f, 93.6f, 140.3f, 277, 738, 1466}));

  std::vector<std::string> longer = kSixteen;
  // Either text would refuse the line if it stood among the sixteen gains, so an equal result
  // shows that neither is parsed.
  longer.insert(longer.end(), {"not read", "-1"});
  EXPECT_EQ(unitGains(unitLine(longer)), gains) << "fields after the sixteenth gain are ignored";
}

// One bad gain refuses the whole line; no partly filled set comes back. 1e39 is a valid decimal
// number but lies above the largest single, about 3.4e38.
TEST(CalibrationLibraryUnitLine, RefusesALineThatCannotBeTrusted) {
  struct Case {
    const char* name;
    size_t field;  // gain field replaced, 1 to 16; 0 drops the last field instead
    const char* text;
  };
  const Case cases[] = {
      {"fifteen gains", 0, ""},          {"a zero red gain", 1, "0"},     {"a negative infrared gain", 16, "-741"},
      {"a gain that is no number", 9, "n/a"}, {"an empty gain", 5, ""}, {"a decimal comma", 2, "31,4"},
      {"too large for a single", 8, "1e39"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> gains = kSixteen;
    if (c.field == 0)
      gains.pop_back();
    else
      gains[c.field - 1] = c.text;
    EXPECT_EQ(unitGains(unitLine(gains)), std::nullopt);
  }
}

}  // namespace
}  // namespace vantrel::calibration
