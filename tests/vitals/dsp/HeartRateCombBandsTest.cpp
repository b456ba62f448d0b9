// Where the heart-rate comb puts its bands, against the worked bands.
#include <gtest/gtest.h>

#include "vitals/dsp/HeartRateCombBands.h"

namespace vantrel::dsp {
namespace {

// Cycles per sample back to beats per minute, and to Hz.
double perMinute(double cps) { return cps * 18000.0; }
// 300 samples a second turn cycles per sample into Hz; 300 x 60 = 18000 gives the rate per minute
// above.
double hz(double cps) { return cps * 300.0; }

TEST(HeartRateCombBands, CombAroundTheHeldOrValidRate) {
  struct {
    const char* name;
    CombInputs in;
    float B, D;
    // The edges lie D either side of the rate: 600 - 88 = 512 and 600 + 88 = 688.
    double band1Low, band1High;
  } cases[] = {
      {"fresh hold at 600", {true, 600, 2000, 2000, 123, false}, 106, 88.0f, 512, 688},
      {"hold running down", {true, 600, 1744, 2000, 123, true}, 142, 106, 494, 706},
      {"fresh hold at 300", {true, 300, 2000, 2000, 0, false}, 61.5f, 65.9f, 234, 366},
      {"valid rate, no hold", {false, 0, 0, 2000, 600, true}, 106, 88.0f, 512, 688},
      {"top anchor", {true, 900, 2000, 2000, 0, false}, 150, 110, 790, 1010},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CombBands b = combBands(c.in);
    ASSERT_TRUE(b.comb);
    EXPECT_NEAR(b.B, c.B, 0.5);
    EXPECT_NEAR(b.D, c.D, 0.5);
    EXPECT_NEAR(perMinute(b.lower[0]), c.band1Low, 0.5);
    EXPECT_NEAR(perMinute(b.upper[0]), c.band1High, 0.5);
    // Each harmonic's band has the same width. For 600 the third one runs from 1800 - 88 = 1712 to
    // 1888 per minute.
    for (int h = 1; h <= 3; ++h) {
      EXPECT_NEAR(perMinute(b.lower[size_t(h - 1)]), h * b.R - b.D, 1e-3);
      EXPECT_NEAR(perMinute(b.upper[size_t(h - 1)]), h * b.R + b.D, 1e-3);
    }
  }
}

TEST(HeartRateCombBands, OneWideBandWithoutATrustedRate) {
  struct {
    // 200 and 201 lie on either side of a step: the upper edge drops from 18.5 to 11.9 Hz while
    // the lower one hardly moves.
    float rate;
    double lowHz, highHz;
  } cases[] = {{600, 6.03, 34.0}, {200, 1.52, 18.5}, {201, 1.54, 11.9}};
  for (const auto& c : cases) {
    // For 600 these inputs differ from the case without a hold above only in the last flag, and
    // that alone turns the comb into one wide band.
    const CombBands b = combBands({false, 0, 0, 2000, c.rate, false});
    ASSERT_FALSE(b.comb) << c.rate;
    EXPECT_NEAR(hz(b.Fc), c.lowHz, 0.01) << c.rate;
    EXPECT_NEAR(hz(b.LPFc), c.highHz, 0.05) << c.rate;
  }
}

}  // namespace
}  // namespace vantrel::dsp
