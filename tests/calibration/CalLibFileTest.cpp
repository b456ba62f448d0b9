/*
 * Checks the steps that turn the calibration library file into gains, one step at a time: bytes on
 * disk become lines of fields, the header line gives the version caption, and a unit's line gives
 * sixteen gains or the reason it is refused. Most tests run a table of cases through one function,
 * with SCOPED_TRACE naming the case that fails. The tests that need a real file use the fixture's
 * throw-away drive; the others hand records straight to the function.
 */
#include "calibration/CalLibFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "calibration/CalibrationFixture.h"

namespace vantrel::calibration {
namespace {

// A quote opens a quoted field at the field's start: "a\"b" keeps its quote as text, while
// "\"ab\"c" loses both and goes on to give abc. Inside quotes a comma is text and a doubled quote
// stands for one. A quote left open takes the rest of the line, comma included. An empty line is
// one empty field, not zero fields.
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
  // The same path that writeCalLib() writes to, so a test can put something else in the file's
  // place.
  std::filesystem::path file() const { return drive() / "zar" / "CalLib.txt"; }
};

// Whatever stands in the file's place gives no lines and says why, without reading a byte
// more than the limit allows.
TEST_F(CalibrationLibraryFile, WhatIsNoFileOrTooLargeGivesNoLinesAndItsReason) {
  using Kind = vbrt::ReadFailure::Kind;
  // make gets the library path, sets up the case and returns the path to read. The device case
  // leaves the library path alone and returns the device itself, which never reports an end, so a
  // reader without a limit would not come back.
  const struct {
    const char* what;
    std::function<std::filesystem::path(const std::filesystem::path&)> make;
    Kind kind;
    const char* reason;
  } cases[] = {
      {"missing", [](const auto& f) { return f; }, Kind::Missing, "is missing"},
      {"a folder",
       [](const auto& f) {
         std::filesystem::create_directory(f);
         return f;
       },
       Kind::NotAFile, "is a folder, not a file"},
      {"a device", [](const auto&) { return std::filesystem::path("/dev/zero"); }, Kind::NotAFile,
       "is not a regular file"},
      {"one byte above 1 MB",
       [](const auto& f) {
         // 1024 * 1024 + 1 is 1048577 bytes, the smallest size that is refused; the check after
         // the loop reads 1048576.
         std::ofstream(f, std::ios::binary) << std::string(1024 * 1024 + 1, '1');
         return f;
       },
       Kind::TooLarge, "is larger than 1 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left, be it a file or a folder; the missing case needs the path
    // free.
    std::filesystem::remove_all(file());
    const CalLibReading r = readCalLibFile(c.make(file()));
    EXPECT_TRUE(r.lines.empty());
    // Stops here when there is no failure, because the next lines dereference it.
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->kind, c.kind);
    EXPECT_EQ(r.failure->reason, c.reason);
  }
  std::filesystem::remove_all(file());
  writeCalLib(std::string(1024 * 1024, '1'));
  EXPECT_FALSE(readCalLibFile(file()).failure) << "exactly 1 MB is read";
}

// A CR goes only together with the LF after it. A blank line inside stays as a record with one
// empty field, so a record's index still tells its line in the file; an empty file has no record
// at all.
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
    const CalLibReading r = readCalLibFile(file());
    EXPECT_FALSE(r.failure);
    EXPECT_EQ(r.lines, c.expected);
  }
}

// The fields are counted from 0, so a header needs six of them before it has a version. They are
// joined as text: "01" and " 7" keep their zero and blank. In the long case 100 sevens, a dot, 50
// eights, a dot and 48 nines make 200 characters; the prefix and the closing dots come on top.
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
      // A label shows a line, not a file: the version stops after 200 characters.
      {"a version that runs on", {{"", "", "", std::string(100, '7'), std::string(50, '8'), std::string(1000, '9')}},
       "Version: " + std::string(100, '7') + "." + std::string(50, '8') + "." + std::string(48, '9') + "..."},
      {"empty header", {{""}}, std::nullopt},
      {"no lines", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(versionCaption(c.lines), c.expected);
  }
}

// The key takes field 0, so gain n stands in field n of the record.
Record unitLine(std::vector<std::string> gains) {
  Record line{"1234567"};
  line.insert(line.end(), gains.begin(), gains.end());
  return line;
}

// Gains 1 to 8 are the red ones and 9 to 16 the infrared ones, in the order of a file line.
const std::vector<std::string> kSixteen = {"16.2", "31.4", "83.2", "163.8", "245.8", "488", "1302", "2594",
                                           "9.5",  "18.3", "47.8", "93.6",  "140.3", "277", "738",  "1466"};

TEST(CalibrationLibraryUnitLine, TakesSixteenGainsAboveZero) {
  const std::optional<GainSet> gains = unitGains(unitLine(kSixteen)).gains;
  ASSERT_TRUE(gains);
  EXPECT_EQ(gains->red, (std::array<float, 8>{16.2f, 31.4f, 83.2f, 163.8f, 245.8f, 488, 1302, 2594}));
  EXPECT_EQ(gains->ir, (std::array<float, 8>{9.5f, 18.3f, 47.8f, 93.6f, 140.3f, 277, 738, 1466}));

  std::vector<std::string> longer = kSixteen;
  // The seventeenth field is text here. The next test refuses a line whose seventeenth field reads
  // as a number.
  longer.insert(longer.end(), {"not read", "-1"});
  EXPECT_EQ(unitGains(unitLine(longer)).gains, gains) << "fields after the sixteenth gain are ignored";
}

// A refused line says which gain and why, quoting no more of it than a message can hold.
TEST(CalibrationLibraryUnitLine, RefusesALineThatCannotBeTrustedAndSaysWhy) {
  struct Case {
    const char* name;
    int field;  // gain field replaced, 1 to 16; 0 drops the last field, 17 adds one
    std::string text;
    std::string refusal;
  };
  // Refusals count the gains from 1 through both halves, so gain 9 is the first infrared one. 1e39
  // fits a double but not a single, whose largest value is about 3.4e38; 1e400 does not even fit a
  // double. Both are out of range, whereas nan and inf count as no number.
  const Case cases[] = {
      {"fifteen gains", 0, "", "it holds 15 of the 16 gains"},
      {"seventeen gains", 17, "2950", "it holds more than 16 gains"},
      {"a zero red gain", 1, "0", "gain 1 \"0\" is out of range (not above 0)"},
      {"a negative infrared gain", 16, "-741", "gain 16 \"-741\" is out of range (not above 0)"},
      {"a gain that is no number", 9, "n/a", "gain 9 \"n/a\" is not a number"},
      {"nan", 3, "nan", "gain 3 \"nan\" is not a number"},
      {"infinity", 4, "inf", "gain 4 \"inf\" is not a number"},
      {"an empty gain", 5, "", "gain 5 \"\" is not a number"},
      {"a decimal comma", 2, "31,4", "gain 2 \"31,4\" is not a number"},
      {"too large for a single", 8, "1e39", "gain 8 \"1e39\" is out of range"},
      {"too large for a double", 7, "1e400", "gain 7 \"1e400\" is out of range"},
      {"a long field", 6, std::string(5000, 'x'), "gain 6 \"" + std::string(200, 'x') + "...\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so that one change at a time is tested.
    std::vector<std::string> gains = kSixteen;
    if (c.field == 0)
      gains.pop_back();
    else if (c.field == 17)
      gains.push_back(c.text);
    else
      gains[size_t(c.field - 1)] = c.text;
    const UnitLine r = unitGains(unitLine(gains));
    EXPECT_EQ(r.gains, std::nullopt);
    EXPECT_EQ(r.refusal, c.refusal);
  }
  // In a file line a decimal comma splits its gain, and every later gain slides one index up.
  const Record slid = splitFields("1234567,16.2,31,4,83.2,163.8,245.8,488,1302,2594,9.5,18.3,47.8,93.6,140.3,277,738,1466");
  // "31,4" becomes gain 2 = 31 and gain 3 = 4, and 1466 ends up as a seventeenth number. That
  // surplus number is what gives the line away: the first sixteen are all valid gains, but from
  // gain 2 on they belong to the wrong places.
  EXPECT_EQ(unitGains(slid).refusal, "it holds more than 16 gains");
}

}  // namespace
}  // namespace vantrel::calibration
