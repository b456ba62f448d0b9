// The per-beat arithmetic against the worked numbers: the period test, the block-crossing
// periods, the five-beat rate check, the beat intensities and log ratio, the LED wavelength
// model and the 8-block DC mean.
#include "vitals/dsp/BeatFormulas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantrel::dsp {
namespace {

TEST(PeriodTest, BoundsAreExclusiveAndUntimedBeatsFail) {
  const struct {
    int32_t peak, valley, age;
    bool passes;
  } cases[] = {
      {100, 90, 50, false},   // mismatch exactly 0.1
      {100, 91, 50, true},    // 0.09
      {90, 100, 50, false},   // -0.111
      {19, 19, 50, false},    // faster than 900 per minute
      {20, 20, 50, true},
      {200, 200, 50, true},
      {201, 201, 50, false},  // slower than 90 per minute
      {40, 40, 216, true},
      {40, 40, 217, false},   // the previous valley close is a block or more back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.peak << "/" << c.valley << " age " << c.age);
    EXPECT_EQ(periodTestPasses(periodMismatch(c.peak, c.valley, c.age)), c.passes);
  }
  EXPECT_FLOAT_EQ(periodMismatch(100, 91, 0), 0.09f);
  EXPECT_EQ(periodMismatch(40, 40, 0), 0.0f);
  EXPECT_EQ(periodMismatch(19, 19, 0), 10.0f);
}

TEST(PeriodTest, ClosesAcrossBlockBordersTakeTheBlockLength) {
  const struct {
    int32_t i, extremum, last, previous;
    CloseCase expected;
    int32_t period;
  } cases[] = {
      {120, 100, 60, 7, CloseCase::SameBlock, 40},
      {30, 20, 197, 7, CloseCase::LaterBlock, 40},      // 217 + 20 - 197
      {5, 210, 170, 7, CloseCase::PreviousBlock, 40},   // the peak lies in the block before
      {100, 100, 60, 7, CloseCase::Unchanged, 7},        // closed on its own sample
      {120, 60, 60, 7, CloseCase::Unchanged, 7},         // the same extremum again
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "i " << c.i << " at " << c.extremum << " last " << c.last);
    const CloseCase cc = closeCase(c.i, c.extremum, c.last);
    EXPECT_EQ(cc, c.expected);
    EXPECT_EQ(closePeriod(cc, c.extremum, c.last, 217, c.previous), c.period);
  }
}

struct RateState {
  float rate = 0, newRate = 0;
  std::array<float, 5> history{};
  int16_t misses = 0;
  bool agreed = false;
  void check(int32_t period, bool lost = false) {
    checkBeatRate(period, lost, {rate, newRate, history, misses, agreed});
  }
};

TEST(RateCheck, FirstFiveBeatsFillTheHistoryUntested) {
  RateState s;
  for (int beat = 1; beat <= 5; ++beat) {
    s.check(40);
    EXPECT_EQ(s.newRate, 450.0f);
    EXPECT_EQ(s.rate, 450.0f);
    EXPECT_FALSE(s.agreed);
  }
  EXPECT_EQ(s.history, (std::array<float, 5>{450, 450, 450, 450, 450}));
  s.check(44);  // 409.09 per minute: within 30 % of 450
  EXPECT_TRUE(s.agreed);
  EXPECT_FLOAT_EQ(s.history[0], 18000.0f / 44.0f);
  EXPECT_EQ(s.misses, 0);
}

TEST(RateCheck, ThirtyPercentIsStrictBothWays) {
  // Five beats of 70 samples give a mean of 257.142857 per minute; 0.7 of it and 1.3 of it are
  // 180 and 334.2857, the rates of periods 100 and 53.846. Period 100 lands on the lower bound.
  const double mean = 18000.0 / 70.0;
  ASSERT_EQ(float(mean - 0.3 * mean), 180.0f);
  const struct {
    int32_t period;
    bool accepted;
  } cases[] = {{100, false}, {99, true}, {54, true}, {53, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.period);
    RateState s;
    for (int beat = 0; beat < 5; ++beat) s.check(70);
    s.check(c.period);
    EXPECT_FLOAT_EQ(s.rate, float(mean));
    EXPECT_EQ(s.agreed, c.accepted);
    EXPECT_EQ(s.misses, c.accepted ? 0 : 1);
  }
}

TEST(RateCheck, SixRejectsInARowRestartTheHistory) {
  RateState s;
  for (int beat = 0; beat < 5; ++beat) s.check(40);
  for (int miss = 1; miss <= 5; ++miss) {
    s.check(100);  // 180 per minute against 450
    EXPECT_EQ(s.misses, miss);
    EXPECT_EQ(s.rate, 450.0f);
  }
  s.check(100);
  EXPECT_EQ(s.misses, 0);
  EXPECT_EQ(s.rate, 180.0f);
  EXPECT_EQ(s.history, (std::array<float, 5>{180, 0, 0, 0, 0}));
}

TEST(RateCheck, NothingForANonPositivePeriodAndALostSignalRestarts) {
  RateState s;
  for (int beat = 0; beat < 5; ++beat) s.check(40);
  const RateState before = s;
  s.check(0);
  s.check(-3);
  EXPECT_EQ(s.history, before.history);
  EXPECT_EQ(s.newRate, before.newRate);
  s.check(100, true);  // cleared first, so the beat starts a new history untested
  EXPECT_EQ(s.rate, 180.0f);
  EXPECT_EQ(s.history, (std::array<float, 5>{180, 0, 0, 0, 0}));
  EXPECT_EQ(s.misses, 0);
}

TEST(BeatIntensities, AcDividedByTheGainAroundTheDcMean) {
  const auto in = beatIntensities(1.0f, -1.0f, 2.0f, 2.0f, 10.0f);
  ASSERT_TRUE(in);
  EXPECT_FLOAT_EQ(in->imax, 2.1f);
  EXPECT_FLOAT_EQ(in->imin, 1.9f);
  EXPECT_FLOAT_EQ(lightQuotient(*in), 1.9f / 2.1f);
  EXPECT_NEAR(*logLightRatio(lightQuotient(*in)), std::log(1.9 / 2.1), 1e-6);
  for (float gain : {0.0f, -4.0f, NAN}) {
    SCOPED_TRACE(gain);
    EXPECT_FALSE(beatIntensities(1.0f, -1.0f, 2.0f, 2.0f, gain));
  }
  for (float q : {0.0f, -0.5f, NAN}) {
    SCOPED_TRACE(q);
    EXPECT_FALSE(logLightRatio(q));
  }
  EXPECT_EQ(lightQuotient({0.0f, 1.0f}), 0.0f);
}

TEST(LedWavelengths, QuadraticModelPerSensorFamily) {
  auto model = [](double k2, double k1, double k0, double d, double c2, double c1, double c0, double r, double i) {
    return k2 * r * r + k1 * r + k0 - d + 0.8 * (c2 * i * i + c1 * i + c0);
  };
  const Wavelengths still = ledWavelengths(WavelengthFamily::FootOrThigh, 0, 0, 0.8f, 0.8f);
  EXPECT_NEAR(still.red, 657.97 - 0.5 + 0.8 * -0.790025, 1e-3);  // about 657
  EXPECT_NEAR(still.ir, 932.59 - 1.4 + 0.8 * -0.832848, 1e-3);   // about 931
  const Wavelengths foot = ledWavelengths(WavelengthFamily::FootOrThigh, 0.5f, 0.5f, 0.8f, 0.8f);
  EXPECT_NEAR(foot.red, model(4.1018, 5.6067, 657.97, 0.5, 2.2321, 0.2205, -0.790025, 0.5, 0.5), 1e-3);
  EXPECT_NEAR(foot.red, 661.2, 0.05);
  const Wavelengths collar = ledWavelengths(WavelengthFamily::Collar, 0.25f, 0.75f, 0.8f, 0.8f);
  EXPECT_NEAR(collar.red, model(4.0596, 5.0586, 658.69, 1.6, 0.8563, 2.2284, -1.561259, 0.25, 0.75), 1e-3);
  EXPECT_NEAR(collar.ir, model(4.21, 5.41, 932.61, 2.9, 4.03, -1.37, -0.39, 0.25, 0.75), 1e-3);
  const Wavelengths none = ledWavelengths(WavelengthFamily::None, 0.5f, 0.5f, 0.8f, 0.8f);
  EXPECT_EQ(none.red, 0.0f);
  EXPECT_EQ(none.ir, 0.0f);
}

TEST(BlockMean, OwnMeanForSevenBlocksThenTheMeanOfEight) {
  std::array<float, 8> history{};
  for (int block = 1; block <= 7; ++block) {
    SCOPED_TRACE(block);
    EXPECT_FLOAT_EQ(pushBlockMean(history, 217.0f * block, 217), float(block));
  }
  EXPECT_FLOAT_EQ(pushBlockMean(history, 217.0f * 8, 217), 4.5f);  // (1 + ... + 8) / 8
  EXPECT_FLOAT_EQ(pushBlockMean(history, 217.0f * 9, 217), 5.5f);  // (2 + ... + 9) / 8
  // A block mean of exactly 0 in the oldest entry makes the block's own mean count again.
  std::array<float, 8> withZero{5, 0, 1, 1, 1, 1, 1, 1};
  EXPECT_FLOAT_EQ(pushBlockMean(withZero, 217.0f * 3, 217), 3.0f);
}

}  // namespace
}  // namespace vantrel::dsp
