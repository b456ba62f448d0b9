// Where the heart-rate comb puts its bands, against the worked bands.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "vitals/dsp/HeartRateCombBands.h"

namespace vantrel::dsp {
namespace {

// Cycles per sample back to beats per minute, and to Hz.
double perMinute(double cps) { return cps * 18000.0; }
// 300 samples a second turn cycles per sample into Hz; 300 x 60 = 18000 gives the rate per minute
// above.
double hz(double cps) { return cps * 300.0; }

TEST(HeartRateCombBands, CombAroundTheHeldOrValidRate) {
  // Worked by hand from B(R) = low + (R - 120) x (high - low) / 780 and D = (70.3125 + B) / 2;
  // harmonic h passes h R - D to h R + D. At 600 with (35, 150): B = 35 + 480 x 115 / 780 =
  // 105.769, D = 88.041. Running down, (50, 200): B = 142.308, D = 106.310. At 300: B = 61.538,
  // D = 65.925. At 900: B = 150, D = 110.156.
  struct Band {
    double low, high;
  };
  struct {
    const char* name;
    CombInputs in;
    float R, B, D;
    std::array<Band, 3> bands;
  } cases[] = {
      {"fresh hold at 600", {true, 600, 2000, 2000, 123, false}, 600, 105.769f, 88.041f,
       {{{511.959, 688.041}, {1111.959, 1288.041}, {1711.959, 1888.041}}}},
      {"hold running down", {true, 600, 1744, 2000, 123, true}, 600, 142.308f, 106.310f,
       {{{493.690, 706.310}, {1093.690, 1306.310}, {1693.690, 1906.310}}}},
      {"fresh hold at 300", {true, 300, 2000, 2000, 0, false}, 300, 61.538f, 65.925f,
       {{{234.075, 365.925}, {534.075, 665.925}, {834.075, 965.925}}}},
      {"valid rate, no hold", {false, 0, 0, 2000, 600, true}, 600, 105.769f, 88.041f,
       {{{511.959, 688.041}, {1111.959, 1288.041}, {1711.959, 1888.041}}}},
      {"top anchor", {true, 900, 2000, 2000, 0, false}, 900, 150.0f, 110.156f,
       {{{789.844, 1010.156}, {1689.844, 1910.156}, {2589.844, 2810.156}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CombBands b = combBands(c.in);
    ASSERT_TRUE(b.comb);
    EXPECT_EQ(b.R, c.R);
    EXPECT_NEAR(b.B, c.B, 0.001);
    EXPECT_NEAR(b.D, c.D, 0.001);
    for (size_t h = 0; h < 3; ++h) {
      SCOPED_TRACE("harmonic " + std::to_string(h + 1));
      EXPECT_NEAR(perMinute(b.lower[h]), c.bands[h].low, 0.002);
      EXPECT_NEAR(perMinute(b.upper[h]), c.bands[h].high, 0.002);
    }
  }
}

TEST(HeartRateCombBands, OneWideBandWithoutATrustedRate) {
  // From 0.75 R - D up to 3.25 R + D above 200 beats per minute, 5.25 R + D at or below, with D
  // of the narrow line: at 600, (450 - 88.041) / 60 and (1950 + 88.041) / 60 Hz; at 200,
  // D = 58.554; at 201, D = 58.627.
  struct {
    float rate;
    double lowHz, highHz;
  } cases[] = {{600, 6.0327, 33.9673}, {200, 1.5241, 18.4759}, {201, 1.5354, 11.8646}};
  for (const auto& c : cases) {
    const CombBands b = combBands({false, 0, 0, 2000, c.rate, false});
    ASSERT_FALSE(b.comb) << c.rate;
    EXPECT_NEAR(hz(b.Fc), c.lowHz, 0.0002) << c.rate;
    EXPECT_NEAR(hz(b.LPFc), c.highHz, 0.0002) << c.rate;
  }
}

}  // namespace
}  // namespace vantrel::dsp
