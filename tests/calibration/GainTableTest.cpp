/*
 * Checks the gain table from both ends: the entries built into the program and the parser that
 * turns table text into segments. The built-in entries are held to rules on key form and gain
 * order that the lookup itself does not enforce. Short texts then show that the parser keeps entry
 * order and names the line where it refuses malformed input. The last test covers the conversion
 * of a single gain text, where rounding and refusal are decided.
 */
#include "calibration/GainTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "calibration/GainParse.h"
#include "support/DefaultUnitGains.h"

namespace vantrel::calibration {
namespace {

// Accepts upper-case hexadecimal digits only; as the lookup is case-sensitive, a lower-case key
// would not match an upper-case one.
bool isKeyCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Checking the first gain against zero is enough, because the strict rise makes the others
// positive too. Equal neighbours fail as well.
void expectRisingAndPositive(const std::array<float, 8>& gains, const std::string& what) {
  EXPECT_GT(gains[0], 0.0f) << what;
  for (size_t i = 1; i < gains.size(); ++i) EXPECT_LT(gains[i - 1], gains[i]) << what << " index " << i;
}

TEST(CalibrationTable, BuiltInEntriesHoldTheTableInvariants) {
  const Table& table = builtInTable();
  // An empty table would pass the loops below without checking anything.
  ASSERT_GE(table.size(), 1u);
  for (int n = 1; n <= SegmentCount; ++n) {
    for (const TableEntry& e : table.segment(n)) {
      const std::string what = "segment " + std::to_string(n) + " key \"" + e.key + "\"";
      EXPECT_EQ(e.key.size(), 7u) << what;
      EXPECT_TRUE(std::all_of(e.key.begin(), e.key.end(), isKeyCharacter)) << what;
      const bool allDigits = std::all_of(e.key.begin(), e.key.end(), [](char c) { return c >= '0' && c <= '9'; });
      // A key of digits alone could have lost its leading zero by being treated as a number. Such
      // a key must start with 0, while 1F3A0C7 holds letters and may start with 1.
      if (allDigits) {
        EXPECT_EQ(e.key.front(), '0') << what << ": an all-digit key keeps its leading zero";
      }
      expectRisingAndPositive(e.gains.red, what + " red");
      expectRisingAndPositive(e.gains.ir, what + " infrared");
    }
  }
}

TEST(CalibrationTable, OpensWithTheDefaultSetUnderTheSimulatedBoardsKey) {
  const Table::Segment& first = builtInTable().segment(1);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front().key, "1F3A0C7");
  EXPECT_EQ(first.front().gains, (GainSet{vantrel::test::kDefaultRedGains, vantrel::test::kDefaultIRGains}));
  EXPECT_TRUE(std::any_of(first.front().key.begin(), first.front().key.end(), [](char c) { return c >= 'A'; }));
}

// Segments are numbered from 1, so 0 is refused rather than taken as the first.
TEST(CalibrationTable, SegmentsOutsideOneToEightDoNotExist) {
  EXPECT_THROW(builtInTable().segment(0), std::out_of_range);
  EXPECT_THROW(builtInTable().segment(9), std::out_of_range);
}

// The parser demands all eight segments in order, so a text that fills only segment 1 needs this
// tail to be accepted.
const char* const kAllSegments =
    "segment 2\nsegment 3\nsegment 4\nsegment 5\nsegment 6\nsegment 7\nsegment 8\n";
// Begins with a comma so that a key can be put in front; used without one, it forms the line with
// an empty key.
const char* const kGains = ", 1, 2, 3, 4, 5, 6, 7, 8, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5";

// Line ends are mixed on purpose. The last entry follows the heading of segment 8 and so belongs
// there, and it needs no final line end.
TEST(CalibrationTable, ReadsEntriesInOrderWithCommentsBlankLinesAndCrLf) {
  const std::string text = std::string("# comment\r\n\r\nsegment 1\r\nAAAAAAA") + kGains +
                           "\r\n  # indented comment\nAAAAAAA, 9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8\n" +
                           kAllSegments + "0000001" + kGains;
  const Table table = parseTable(text);
  ASSERT_EQ(table.segment(1).size(), 2u);
  EXPECT_EQ(table.size(), 3u);
  const TableEntry* a = table.find(1, "AAAAAAA");
  ASSERT_NE(a, nullptr);
  // Comparing addresses proves which of the equal keys was found. The pointer leads into the
  // table, so the table must outlive it.
  EXPECT_EQ(a, &table.segment(1)[0]) << "the first of two equal keys";
  EXPECT_EQ(a->gains.red[7], 8.0f);
  EXPECT_EQ(a->gains.ir[0], 1.5f);
  EXPECT_NE(table.find(8, "0000001"), nullptr);
  EXPECT_EQ(table.find(1, "0000001"), nullptr) << "find looks only in its own segment";
}

TEST(CalibrationTable, MalformedTextIsRefusedNamingTheLine) {
  struct Case {
    const char* name;
    std::string text;
    const char* line;
  };
  const std::string segment1 = "segment 1\n";
  const Case cases[] = {
      {"entry before any segment", std::string("AAAAAAA") + kGains + "\n" + segment1 + kAllSegments, "line 1:"},
      {"segment out of order", segment1 + "segment 3\n", "line 2:"},
      {"segments missing", segment1 + "segment 2\n", "line 2:"},
      {"a ninth segment", segment1 + kAllSegments + "segment 9\n", "line 9:"},
      {"fifteen gains", segment1 + "AAAAAAA, 1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7\n" + kAllSegments, "line 2:"},
      {"seventeen gains", segment1 + "AAAAAAA" + kGains + ", 9\n" + kAllSegments, "line 2:"},
      {"a gain that is no number", segment1 + "AAAAAAA, 1, 2, x, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8\n" + kAllSegments,
       "line 2:"},
      {"an empty key", segment1 + kGains + "\n" + kAllSegments, "line 2:"},
      {"empty text", "", "line 0:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parseTable(c.text);
      // Reached only if nothing was thrown. It records a failure without throwing, so the handler
      // below cannot hide it.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.line), std::string::npos) << e.what();
    }
  }
}

// 16777217 lies midway between two singles and rounds to the even one, 16777216. Blanks around a
// number are allowed, but the rest must be one complete decimal number within the range of a
// single. A negative value such as -3 is read here; refusing it is left to unitGains.
TEST(CalibrationGainText, ReadsDecimalNumbersAsTheNearestSingle) {
  struct Case {
    const char* text;
    std::optional<float> expected;
  };
  const Case cases[] = {
      {"16", 16.0f},       {" 9.5\t", 9.5f},   {"+2", 2.0f},       {"1e3", 1000.0f},  {"0.1", 0.1f},
      {"-3", -3.0f},       {"16777217", 16777216.0f},              {".5", 0.5f},
      {"", std::nullopt},  {"  ", std::nullopt}, {"abc", std::nullopt}, {"1,5", std::nullopt},
      {"12a", std::nullopt}, {"1 2", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
      {"1e60", std::nullopt}, {"0x10", std::nullopt}, {"++1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseGain(c.text), c.expected);
  }
}

}  // namespace
}  // namespace vantrel::calibration
