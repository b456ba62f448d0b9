// The breath path's response correction: the two model responses at the reference bins, the
// pair each gain code selects, and what the correction does to the three spectra.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "vitals/dsp/BreathResponse.h"

namespace vantrel::dsp {
namespace {

// The two model responses are checked first by themselves, then as divisors of whole spectra. A
// gain code selects a coefficient pair and the awake flag a state factor; together with a bin's
// frequency they give the breath response, while the AC coupling response depends on frequency
// alone. The fixture tabulates both over the bins, then corrects its arrays in place, and the
// tests read the results from those arrays. Bins lie 300 / 4096 Hz apart, so bin 2048 is 150 Hz,
// and bin 4096 - k mirrors bin k.
double binHz(int32_t k) { return 300.0 / 4096.0 * k; }

struct ResponseCase {
  int32_t bin;
  bool awake;
  double a, b;
  double U;    // the reference value
  // The tolerance follows the size of the value: at bin 2 some references are near 0.0015, where
  // 0.005 would let even 0 pass.
  double tolU;
  double W;
  double tolW;
};

// The reference values: bin 50 about 3.66 Hz, bin 6 about 0.44 Hz, bin 2 about 0.15 Hz.
const ResponseCase kResponses[] = {
    {50, false, 1.47, 0.47, 0.94, 0.005, 0.86, 0.005}, {50, false, 1.45, 0.45, 0.94, 0.005, 0.86, 0.005},
    {50, true, 1.47, 0.47, 0.90, 0.005, 0.86, 0.005},  {50, true, 1.45, 0.45, 0.90, 0.005, 0.86, 0.005},
    {6, false, 1.47, 0.47, 0.35, 0.005, 0.07, 0.005},  {6, false, 1.45, 0.45, 0.35, 0.005, 0.07, 0.005},
    {6, true, 1.47, 0.47, 0.07, 0.005, 0.07, 0.005},   {6, true, 1.45, 0.45, 0.07, 0.005, 0.07, 0.005},
    {2, false, 1.47, 0.47, 0.35, 0.005, 1.4e-3, 0.05e-3}, {2, false, 1.45, 0.45, 0.35, 0.005, 1.4e-3, 0.05e-3},
    {2, true, 1.47, 0.47, 1.7e-3, 0.05e-3, 1.4e-3, 0.05e-3}, {2, true, 1.45, 0.45, 4.3e-3, 0.05e-3, 1.4e-3, 0.05e-3},
};

TEST(BreathResponse, MatchesTheReferenceValuesAtBins2_6And50) {
  for (const auto& c : kResponses) {
    const double f = binHz(c.bin);
    EXPECT_NEAR(breathResponse(f, c.a, c.b, breathStateFactor(c.awake)), c.U, c.tolU)
        << "bin " << c.bin << (c.awake ? " awake" : " anesthetized") << " a " << c.a;
    EXPECT_NEAR(acCouplingResponse(f), c.W, c.tolW) << "bin " << c.bin;
  }
}

TEST(BreathResponse, BothResponsesArePositiveOverTheCorrectedBinsAndApproachOne) {
  for (bool awake : {false, true})
    for (int32_t code = 0; code < 8; ++code) {
      const auto p = breathResponsePair(code);
      // Bins 2 to 2047 are the ones the correction divides, so a response of 0 there would ruin
      // the spectrum. Awake, the breath response does reach 0 at 0 Hz, since 1 + 1.47 - 0.47 = 2
      // and 2 / 2 - 1 = 0.
      for (int32_t k = 2; k < 2048; ++k) {
        ASSERT_GT(breathResponse(binHz(k), p.a, p.b, breathStateFactor(awake)), 0) << k;
        ASSERT_GT(acCouplingResponse(binHz(k)), 0) << k;
      }
      EXPECT_NEAR(breathResponse(binHz(2047), p.a, p.b, breathStateFactor(awake)), 1.0, 1e-6);
    }
  EXPECT_NEAR(acCouplingResponse(binHz(2047)), 1.0, 1e-6);
}

TEST(BreathResponse, TheStateFactorIsHeldInSinglePrecision) {
  EXPECT_EQ(breathStateFactor(false), 0.6f);
  EXPECT_EQ(breathStateFactor(true), 1.0f);
}

TEST(BreathResponse, Bit1OfTheGainCodePicksThePair) {
  // Codes 2, 3, 6, 7 have CToggleSwitch4 on.
  const bool bit1On[8] = {false, false, true, true, false, false, true, true};
  for (int32_t code = 0; code < 8; ++code) {
    const auto p = breathResponsePair(code);
    EXPECT_EQ(p.a, bit1On[code] ? 1.45 : 1.47) << code;
    EXPECT_EQ(p.b, bit1On[code] ? 0.45 : 0.47) << code;
  }
}

// Every bin of all three spectra at (1, 2) before the correction, magnitudes at 3.
struct CorrectionFixture : ::testing::Test {
  static constexpr size_t kBins = 4097;
  std::vector<double> bre = std::vector<double>(kBins, 1.0), bim = std::vector<double>(kBins, 2.0);
  // These copy the vectors declared above them, so the order of the members matters.
  std::vector<double> dre = bre, dim = bim;
  std::vector<double> ere = std::vector<double>(kBins, 0.0), eim = ere;
  std::vector<float> raw = std::vector<float>(2049, 3.0f);
  std::vector<float> bmag = std::vector<float>(2049, 0.0f), dmag = bmag;
  std::vector<double> U = std::vector<double>(2049), W = std::vector<double>(2049);

  void correct(float gain) {
    // The tables must be filled before the correction reads them; until then they hold zeros,
    // which would be divisors.
    tabulateBreathResponses(1.47, 0.47, 0.6f, U, W);
    // The arrays are matched by position, and six of them have the same type, so a swapped pair
    // would still compile.
    correctBreathSpectra({bre, bim, dre, dim, ere, eim, raw, bmag, dmag}, U, W, gain);
  }
};

TEST_F(CorrectionFixture, DividesByTheResponsesAndTheGainAndMirrorsEachBinAsItsConjugate) {
  correct(2.0f);
  // The 0.6f is needed: 0.6 as a double would shift the quotient by about 3e-9, far beyond the
  // tolerance of 1e-12 below.
  const double u50 = 2.0 / (1.0 + 1.47 * 0.6f * std::exp(-0.91 * binHz(50)) - 0.47 * std::exp(-3.3 * binHz(50))) - 1.0;
  const double w50 = 0.8628630901121335;  // W at bin 50, worked out on its own
  EXPECT_NEAR(bre[50], 1.0 / u50, 1e-12);
  EXPECT_NEAR(bim[50], 2.0 / u50, 1e-12);
  EXPECT_NEAR(dre[50], 1.0 / w50 / 2.0, 1e-9);
  EXPECT_NEAR(dim[50], 2.0 / w50 / 2.0, 1e-9);
  EXPECT_NEAR(bmag[50], 3.0 / u50, 1e-5);
  // The distention magnitude is divided by both responses and the gain, whereas the distention
  // spectrum above is divided by W and the gain only.
  EXPECT_NEAR(dmag[50], 3.0 / u50 / w50 / 2.0, 1e-5);
  for (int32_t k = 2; k < 2048; ++k) {
    const auto i = size_t(k), m = size_t(4096 - k);
    // The extra spectrum started at 0, so equality here means it received the breath spectrum
    // after its correction, not before.
    ASSERT_EQ(ere[i], bre[i]);
    ASSERT_EQ(eim[i], bim[i]);
    ASSERT_EQ(bre[m], bre[i]);
    ASSERT_EQ(bim[m], -bim[i]);
    ASSERT_EQ(dre[m], dre[i]);
    ASSERT_EQ(dim[m], -dim[i]);
    ASSERT_EQ(ere[m], ere[i]);
    ASSERT_EQ(eim[m], -eim[i]);
  }
  // Bins outside the loop keep the transform, the extra spectrum and the magnitudes stay zero.
  for (size_t k : {0u, 1u, 2048u, 4095u, 4096u}) {
    EXPECT_EQ(bre[k], 1.0) << k;
    EXPECT_EQ(dim[k], 2.0) << k;
    EXPECT_EQ(ere[k], 0.0) << k;
    EXPECT_EQ(eim[k], 0.0) << k;
  }
  for (size_t k : {0u, 1u, 2048u}) {
    EXPECT_EQ(bmag[k], 0.0f) << k;
    EXPECT_EQ(dmag[k], 0.0f) << k;
  }
}

TEST_F(CorrectionFixture, AnUncalibratedGainLeavesNoDistentionToMeasure) {
  correct(0.0f);
  // This covers bins 0, 1 and 2048 too, which keep their transform when the gain is 2: a gain of 0
  // clears the whole distention spectrum.
  for (size_t k = 0; k < kBins; ++k) {
    ASSERT_EQ(dre[k], 0.0) << k;
    ASSERT_EQ(dim[k], 0.0) << k;
  }
  for (float v : dmag) ASSERT_EQ(v, 0.0f);
  EXPECT_GT(bre[50], 1.0);  // the breath spectrum is still corrected
}

}  // namespace
}  // namespace vantrel::dsp
