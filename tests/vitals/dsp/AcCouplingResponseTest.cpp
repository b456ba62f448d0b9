// The AC-coupling correction: the factors 1/D(f) on the low bins, and the corrected spectrum
// staying the spectrum of a real series.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vitals/dsp/AcCouplingResponse.h"

namespace vantrel::dsp {
namespace {

// Bin spacing in Hz of a 1024-point transform at 300 samples per second, about 0.293, so bin 17
// lies near 5 Hz.
constexpr double kBinHz = 300.0 / 1024.0;

TEST(AcCouplingResponse, CorrectionFactorsOnTheLowBins) {
  struct {
    int bin;
    double factor;
    double tolerance;
  } cases[] = {{1, 37.5, 0.05}, {2, 8.66, 0.005}, {5, 2.21, 0.005}, {10, 1.27, 0.005}, {17, 1.07, 0.005}};
  for (const auto& c : cases) EXPECT_NEAR(1.0 / acCouplingResponse(c.bin * kBinHz), c.factor, c.tolerance) << c.bin;
  // The response is exactly 0 at DC, so bin 0 has no finite factor and the correction has to skip
  // it.
  EXPECT_EQ(acCouplingResponse(0), 0.0);
  for (int k = 50; k < 512; ++k) ASSERT_LT(std::fabs(1.0 / acCouplingResponse(k * kBinHz) - 1.0), 1e-3) << k;
  // This floor keeps every factor below 50; bin 1 comes closest, at 1 / 37.5 = 0.027.
  for (int k = 1; k < 512; ++k) ASSERT_GT(acCouplingResponse(k * kBinHz), 0.02) << k;
}

TEST(AcCouplingResponse, CorrectsBinsOneTo511AndMirrorsThemAsConjugates) {
  const int n = 1024;
  std::vector<double> re(n + 1), im(n + 1);
  for (int k = 0; k <= n; ++k) {
    // The ramps are deliberately not conjugate-symmetric: re[1] is 1.001 but re[1023] is 2.023, so
    // the mirror checks pass only if the upper half is rewritten from the corrected lower half.
    re[size_t(k)] = 1.0 + 0.001 * k;
    im[size_t(k)] = 0.5 - 0.002 * k;
  }
  const std::vector<double> re0 = re, im0 = im;
  std::vector<double> response(n / 2);
  acCouplingTable(n, kBinHz, response.data());
  correctAcCoupling(re.data(), im.data(), n, response.data());
  for (int k = 1; k < 512; ++k) {
    const double d = acCouplingResponse(k * kBinHz);
    ASSERT_DOUBLE_EQ(re[size_t(k)], re0[size_t(k)] / d) << k;
    ASSERT_DOUBLE_EQ(im[size_t(k)], im0[size_t(k)] / d) << k;
    ASSERT_EQ(re[size_t(n - k)], re[size_t(k)]) << k;
    ASSERT_EQ(im[size_t(n - k)], -im[size_t(k)]) << k;
  }
  // Bin 512 is its own mirror, and 1024 is the extra entry past the transform.
  for (int k : {0, 512, 1024}) {
    EXPECT_EQ(re[size_t(k)], re0[size_t(k)]) << k;
    EXPECT_EQ(im[size_t(k)], im0[size_t(k)]) << k;
  }
}

}  // namespace
}  // namespace vantrel::dsp
