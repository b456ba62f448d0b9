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
};

// The detector's swing of a chest wall that moves the blood path by `um` micrometres in blood
// of saturation `s` %, seen at the DC level `L`, by Beer-Lambert: each micrometre adds
// 2.326e-4 of absorbance per unit of extinction, and the infrared extinction of the blood is
// 0.24 deoxygenated and 0.3 oxygenated. The light falls from L + P to L - P.
struct Swing {
  double P, V;
};
Swing swingFor(double um, double s, double L) {
  const double extinction = 0.24 * (1 - s / 100) + 0.3 * s / 100;
  const double q = std::exp(-extinction * um * 2.326e-4);
  const double P = L * (1 - q) / (1 + q);
  return {P, -P};
}

TEST_F(BreathDistention, ASwingGivesBackTheDistentionThatMadeIt) {
  const struct {
    double um, s, L;
  } cases[] = {{12, 95, 2.0}, {40, 80, 1.5}, {150, 99, 3.0}, {25, 60, 0.5}};
  for (const auto& c : cases) {
    f1.BreathDistentionMissCount = 1;  // a pending miss takes the value at once
    const Swing w = swingFor(c.um, c.s, c.L);
    distention(w.P, w.V, float(c.L), float(c.L), float(c.s));
    EXPECT_NEAR(f1.AcceptedBreathDistention, c.um, 0.0005 * c.um) << c.um << " um at " << c.s << " %";
  }
}

TEST_F(BreathDistention, ASwingOfAThirdIsCappedAt1600) {
  // q = 1/3 at s = 100: 10000 x ln 3 / (0.3 x 2.326) = 15744 um.
  distention(1.0, -1.0, 2.0f, 2.0f, 100);
  EXPECT_NEAR(f1.CurrentBreathDistention, 15744.0f, 1.0f);
  EXPECT_EQ(f1.WOB, 0.0f);  // the first value has nothing to agree with
  distention(1.0, -1.0, 2.0f, 2.0f, 100);
  EXPECT_GT(f1.GoldenWOB, 15000.0f);
  EXPECT_EQ(f1.WOB, 1600.0f);
}

TEST_F(BreathDistention, WithoutAnSpO2TheDistentionAssumes70Percent) {
  // The swing of 12 um in blood of 70 %: read with no SpO2 it must give 12 um again, not the
  // 14.1 um that blood of 0 % would make of it.
  const Swing at70 = swingFor(12, 70, 2.0);
  for (float spo2 : {0.0f, -3.0f}) {
    f1.BreathDistentionMissCount = 1;
    distention(at70.P, at70.V, 2.0f, 2.0f, spo2);
    EXPECT_NEAR(f1.AcceptedBreathDistention, 12.0f, 0.02f) << spo2;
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
