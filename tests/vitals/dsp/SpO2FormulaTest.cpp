// The SpO2 of a ratio of log light ratios, which the beat path and the window results share,
// against worked numbers, and the ratios for which it gives no value.
#include <gtest/gtest.h>

#include <cmath>

#include "vitals/dsp/SpO2Formula.h"

namespace vantrel::dsp {
namespace {

TEST(SpO2Formula, WorkedRatiosWithTheFixedCoefficients) {
  // 100 x (0.81 - 0.24 R) / (0.06 R + 0.72).
  const struct {
    float r;
    double spo2;
  } cases[] = {
      {0.5f, 92.0},               // 0.69 / 0.75
      {1.0f, 100.0 * 0.57 / 0.78},  // 73.08
      {0.3f, 100.0},              // 0.738 / 0.738
      {0.0f, 112.5},              // 0.81 / 0.72: unclamped
      {3.375f, 0.0},              // 0.81 - 0.81
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    const auto spo2 = spo2FromRatio(c.r, kFixedExtinction);
    ASSERT_TRUE(spo2.has_value());
    EXPECT_NEAR(*spo2, c.spo2, 1e-4);
  }
}

TEST(SpO2Formula, NoValueForAZeroOrNonFiniteDenominator) {
  const struct {
    const char* name;
    float r;
    ExtinctionCoefficients k;
  } cases[] = {
      {"R x 1 + 0 at R = 0", 0.0f, {1.0f, 1.0f, 0.0f, 1.0f}},
      {"R x 0.5 + 0.5 at R = -1", -1.0f, {0.75f, 0.25f, 0.25f, 0.75f}},
      // R x 10 overflows while the numerator stays 0.81: the quotient would read 0 %.
      {"overflowing denominator", 3e38f, {0.81f, 0.09f, 0.0f, 10.0f}},
      {"ratio not a number", NAN, kFixedExtinction},
      {"infinite ratio", INFINITY, kFixedExtinction},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(spo2FromRatio(c.r, c.k).has_value());
  }
}

}  // namespace
}  // namespace vantrel::dsp
