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

}  // namespace
