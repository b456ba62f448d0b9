#include "platform/vbrt/Round.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(VbrtRound, HalvesGoToTheEvenDigit) {
  struct Case {
    double x;
    int decimals;
    double expected;
  } cases[] = {
      {42.5, 0, 42},         {43.5, 0, 44},         {-2.5, 0, -2},        {-3.5, 0, -4},
      {0.5, 0, 0},           {1.5, 0, 2},           {0.25, 1, 0.2},       {0.75, 1, 0.8},
      {97.125, 2, 97.12},    {double(97.25f), 1, 97.2},
      {2.4999, 0, 2},        {2.5001, 0, 3},        {-2.6, 0, -3},        {1234.5678, 2, 1234.57},
      {33.333333, 3, 33.333},
      // Decimal halves that are not exact in binary count by their scaled product.
      {0.15, 1, 0.2},        {0.45, 1, 0.4},        {2.675, 2, 2.68},     {1.005, 2, 1.0},
      // Whole numbers and values too large for a fraction come back as they are.
      {7, 3, 7},             {1e20, 2, 1e20},       {123.456, -1, 123},
  };
  for (const Case& c : cases)
    EXPECT_EQ(vbrt::roundHalfEven(c.x, c.decimals), c.expected) << c.x << " at " << c.decimals;
}

TEST(VbrtRound, GivesNoNegativeZeroAndKeepsNonFiniteValues) {
  EXPECT_FALSE(std::signbit(vbrt::roundHalfEven(-0.4, 0)));
  EXPECT_FALSE(std::signbit(vbrt::roundHalfEven(-0.04, 1)));
  EXPECT_TRUE(std::isnan(vbrt::roundHalfEven(std::numeric_limits<double>::quiet_NaN(), 1)));
  EXPECT_EQ(vbrt::roundHalfEven(-HUGE_VAL, 1), -HUGE_VAL);
}

// Each count of decimals scales by its own power of ten, up to the last one exact in a double.
TEST(VbrtRound, EachCountOfDecimalsRoundsAtItsOwnDigit) {
  struct Case {
    double x;
    int decimals;
    double expected;
  } cases[] = {
      {0.0625, 3, 0.062},                 // 62.5: an exact half, to the even digit
      {1.03125, 4, 1.0312},               // 10312.5
      {0.0000152587890625, 6, 1.5e-5},    // 2^-16: 15.258...
      {9.5367431640625e-7, 9, 9.54e-7},   // 2^-20: 953.67...
      {9.313225746154785e-10, 15, 9.31323e-10},  // 2^-30: 931322.57...
      {0.1, 22, 0.1},                     // 10^21 at that scale: no fraction left
  };
  for (const Case& c : cases)
    EXPECT_EQ(vbrt::roundHalfEven(c.x, c.decimals), c.expected) << c.x << " at " << c.decimals;
}

}  // namespace
