// Breath rate and breath distention from the detector's intervals and swings: the consistency
// tests, the ten-slot histories with their refusals, the validity flags and the distention cap.
#include <gtest/gtest.h>

#include <cmath>

#include "support/Harness.h"
#include "vitals/BreathPathFixture.h"

namespace vantrel::test {
namespace {

class BreathRate : public BreathPathFixture {
 protected:
  void SetUp() override {
    BreathPathFixture::SetUp();
    f1.averagePulse = 400;
  }
  void rate(int32_t interval) { f1.UpdateBreathRate(interval); }
};

TEST_F(BreathRate, ARepeatedIntervalIsAcceptedFromTheSecondCallAndValidAtTheTenth) {
  rate(180);
  // The first 100 per minute has no previous rate to agree with: a refusal, rate still 0.
  EXPECT_EQ(f1.CurrentBreathRate, 100.0f);
  EXPECT_EQ(f1.BreathRate, 0.0f);
  EXPECT_EQ(f1.BreathRateHistory[0], 0.0f);
  EXPECT_EQ(f1.BreathRateMissCount, 1);
  rate(180);
  EXPECT_EQ(f1.Goldenbreath, 100.0f);
  EXPECT_EQ(f1.BreathRate, 100.0f);
  EXPECT_EQ(f1.BreathRateHistory[0], 100.0f);
  EXPECT_EQ(f1.BreathRateHistory[1], 100.0f);
  EXPECT_EQ(f1.BreathRateHistory[2], 0.0f);
  for (int call = 3; call <= 10; ++call) {
    EXPECT_FALSE(f1.firstcalcRR) << "before call " << call;
    rate(180);
    EXPECT_EQ(f1.BreathRate, 100.0f) << call;
  }
  EXPECT_TRUE(f1.firstcalcRR);
}

TEST_F(BreathRate, AJumpBeyondTenPercentIsNotAcceptedButBecomesThePreviousRate) {
  for (int i = 0; i < 4; ++i) rate(180);
  rate(150);  // 120 against 100 per minute
  EXPECT_EQ(f1.AcceptedBreathRate, 100.0f);
  EXPECT_EQ(f1.PreviousBreathRate, 120.0f);
  EXPECT_EQ(f1.BreathRateHistory[0], 100.0f);
  EXPECT_EQ(f1.BreathRate, 100.0f);
}

TEST_F(BreathRate, WithoutAHeartRateOrAnIntervalTheRateOnlyFollowsItsAverage) {
  for (int i = 0; i < 3; ++i) rate(180);
  f1.Goldenbreath = 77;  // as a restart leaves it
  f1.averagePulse = 0;
  rate(180);
  EXPECT_EQ(f1.BreathRate, 77.0f);
  f1.averagePulse = 400;
  rate(0);
  EXPECT_EQ(f1.BreathRate, 77.0f);
  EXPECT_EQ(f1.BreathRateHistory[3], 0.0f);
}

TEST_F(BreathRate, TenRefusalsInARowEmptyTheHistory) {
  for (int i = 0; i < 6; ++i) rate(180);
  ASSERT_EQ(f1.BreathRateHistory[4], 100.0f);
  // 40 per minute is outside the ten percent of the previous 100: the accepted 100 goes in once.
  rate(450);
  EXPECT_EQ(f1.BreathRateMissCount, 0);
  // From then on 40 per minute stays outside half to one and a half times the average of 100.
  for (int i = 0; i < 9; ++i) rate(450);
  EXPECT_EQ(f1.BreathRateMissCount, 9);
  EXPECT_EQ(f1.BreathRateHistory[0], 100.0f);
  rate(450);
  EXPECT_EQ(f1.BreathRateMissCount, 0);
  for (float v : f1.BreathRateHistory) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(f1.BreathRate, 100.0f);  // the average of this call, before the history emptied
  rate(450);
  EXPECT_EQ(f1.BreathRate, 40.0f);
}

class BreathDistention : public BreathPathFixture {
 protected:
  void distention(double P, double V, float Lp, float Lv, float spo2) {
    f1.UpdateBreathDistention(P, V, Lp, Lv, spo2);
  }
  // The distention of a swing P, V about the DC level L, worked out on its own.
  static double expected(double P, double V, double L, double s) {
    const double q = (L + (V - P) / 2) / (L + (P - V) / 2);
    return -10000 * std::log(q) / (((1 - s / 100) * 0.24 + 0.3 * s / 100) * 2.326);
  }
};

TEST_F(BreathDistention, ASwingOfAThirdIsCappedAt1600) {
  // q = 1/3 at s = 100 gives about 15700 um.
  distention(1.0, -1.0, 2.0f, 2.0f, 100);
  EXPECT_NEAR(f1.CurrentBreathDistention, expected(1.0, -1.0, 2.0, 100), 1.0);
  EXPECT_EQ(f1.WOB, 0.0f);  // the first value has nothing to agree with
  distention(1.0, -1.0, 2.0f, 2.0f, 100);
  EXPECT_GT(f1.GoldenWOB, 15000.0f);
  EXPECT_EQ(f1.WOB, 1600.0f);
}

TEST_F(BreathDistention, WithoutAnSpO2TheDistentionAssumes70Percent) {
  const struct {
    float spo2;
    double s;
  } cases[] = {{0, 70}, {-3, 70}, {95, 95}};
  for (const auto& c : cases) {
    f1.BreathDistentionMissCount = 1;  // a pending miss takes the value at once
    distention(0.01, -0.01, 2.0f, 2.0f, c.spo2);
    EXPECT_NEAR(f1.AcceptedBreathDistention, expected(0.01, -0.01, 2.0, c.s), 0.05) << c.spo2;
  }
}

TEST_F(BreathDistention, ASwingBelowZeroOnThePeakSideGivesNoNewValue) {
  f1.BreathDistentionMissCount = 1;
  distention(0.01, -0.01, 2.0f, 2.0f, 95);
  const float before = f1.AcceptedBreathDistention;
  ASSERT_GT(before, 0.0f);
  // Top = DC + half the swing is negative here; bottom / top would be positive and made up.
  f1.BreathDistentionMissCount = 1;
  distention(0.5, -0.5, -1.0f, -1.0f, 95);
  EXPECT_EQ(f1.AcceptedBreathDistention, before);
  EXPECT_EQ(f1.WOB, 0.0f);  // negative DC levels
}

TEST_F(BreathDistention, NoSwingSkipsTheUpdateAndNegativeLevelsZeroTheResultOnly) {
  for (int i = 0; i < 3; ++i) distention(0.01, -0.01, 2.0f, 2.0f, 95);
  const float golden = f1.GoldenWOB;
  ASSERT_GT(golden, 0.0f);
  distention(-0.01, 0.01, 2.0f, 2.0f, 95);
  EXPECT_EQ(f1.WOB, golden);
  distention(0.01, -0.01, -0.1f, 2.0f, 95);
  EXPECT_EQ(f1.WOB, 0.0f);
  EXPECT_EQ(f1.BreathDistentionHistory[3], golden);  // the history still took the value
}

TEST_F(BreathDistention, ValidOnceTheHistoryIsFullAndAnSpO2IsValid) {
  for (int i = 0; i < 10; ++i) distention(0.01, -0.01, 2.0f, 2.0f, 95);
  ASSERT_GT(f1.BreathDistentionHistory[9], 0.0f);
  EXPECT_FALSE(f1.firstcalcBD);
  f1.firstcalcSpO2 = true;
  distention(0.01, -0.01, 2.0f, 2.0f, 95);
  EXPECT_TRUE(f1.firstcalcBD);
}

}  // namespace
}  // namespace vantrel::test
