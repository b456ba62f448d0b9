/*
 * Checks how vbrt turns text into numbers, with tables of texts and the values they must give. val
 * and leadingNumber read the number a text starts with and ignore the rest; where there is none,
 * val gives 0 and leadingNumber an empty optional. isNumeric instead judges the whole text.
 */
#include "platform/vbrt/NumberParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// Blanks are skipped even between digits, so "1 2 3" reads 123, and an exponent without digits is
// dropped, so "1e+" reads 1. "-.25e1x" is -0.25 times 10, -2.5, and stops at the x.
TEST(VbrtVal, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12abc", 12},     {" 3.5 ", 3.5},      {"abc", 0},          {"", 0},           {"1e3", 1000},
      {"1E-2", 0.01},    {"2D2", 200},        {"1e", 1},           {"1e+", 1},        {"-4.5", -4.5},
      {"+7", 7},         {".5", 0.5},         {"5.", 5},           {"1.2.3", 1.2},    {"1,5", 1},
      {"1 2 3", 123},    {"  -  2", -2},      {"\t\n42", 42},      {"3.5%", 3.5},     {"-", 0},
      {"-.25e1x", -2.5}, {"0.3", 0.3},        {"97.25", 97.25},    {"e5", 0},
      // Hexadecimal and octal: 16-bit values are 16-bit integers, then 32-bit ones.
      {"&H10", 16},      {"&h1f", 31},        {"&HFFFF", -1},      {"&H8000", -32768}, {"&H10000", 65536},
      {"&HFFFFFFFF", -1}, {"&H1FFFFFFFF", 0}, {"&O17", 15},        {"&17", 15},       {"&O8", 0},
      {"&H", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(vbrt::val(c.text), c.value) << '"' << c.text << '"';
}

TEST(VbrtVal, OutOfRangeGivesInfinityOrZero) {
  EXPECT_EQ(vbrt::val("1e400"), HUGE_VAL);
  EXPECT_EQ(vbrt::val("-1e400"), -HUGE_VAL);
  EXPECT_EQ(vbrt::val("1e-400"), 0.0);
  // A zero mantissa wins over an exponent that would overflow.
  EXPECT_EQ(vbrt::val("0e999"), 0.0);
}

// Val's reading, with the texts that hold no number told apart from those that read 0.
TEST(VbrtLeadingNumber, ReadsAsValDoesAndSaysWhenThereIsNone) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"800 um", 800},   {"10.5abc", 10.5}, {"0", 0},        {" -0.0x", -0.0},  {".5%", 0.5},    {"1e", 1},
      {"1 2", 12},       {"&H10", 16},      {"&HFFFF", -1},  {"", std::nullopt}, {"   ", std::nullopt},
      {"um", std::nullopt}, {"um 800", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"+.e5", std::nullopt},
      {"e5", std::nullopt}, {"&H", std::nullopt}, {"&Hx1", std::nullopt},
  };
  // An empty optional never equals one holding 0, which keeps "-" apart from "0" although val
  // reads both as 0.
  for (const Case& c : cases) EXPECT_EQ(vbrt::leadingNumber(c.text), c.value) << '"' << c.text << '"';
}

// Blanks may surround the number but not split it. Several texts val can read are refused: "1 2",
// "1e", "&H10" and the overflowing "1e400".
TEST(VbrtIsNumeric, AcceptsOnlyWholeNumbers) {
  struct Case {
    const char* text;
    bool numeric;
  } cases[] = {
      {"1", true},      {" 1 ", true},    {"-1.5", true},   {"+.5", true},     {"5.", true},
      {"1e3", true},    {"1E-3", true},   {"2d2", true},    {"\t12\t", true},  {"0", true},
      {"", false},      {" ", false},     {".", false},     {"1.2.3", false},  {"12a", false},
      {"1e", false},    {"1 2", false},   {"-", false},     {"e3", false},     {"1e400", false},
      {"&H10", false},  {"1,000", false}, {"- 1", false},   {"1e 3", false},   {"+-1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vbrt::isNumeric(c.text), c.numeric) << '"' << c.text << '"';
  }
}

}  // namespace
