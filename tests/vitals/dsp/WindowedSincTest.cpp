// The windowed-sinc kernels: symmetry, gain at zero frequency, and the all-zero kernel of an
// impossible band.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "vitals/dsp/WindowedSinc.h"

namespace vantrel::dsp {
namespace {

const double kPi = std::acos(-1.0);

struct KernelCase {
  const char* kind;
  int32_t size;
  double Fc, LPFc;
  double sum;  // gain at zero frequency
};

const KernelCase kKernels[] = {
    {"low-pass 50 per minute", 1024, 0.0, 1.0 / 360.0, 1.0},
    {"high-pass", 1024, 0.01, 0.0, 0.0},
    {"band-pass", 1024, 0.002, 0.05, 0.0},
    {"breath band-pass", 4096, (25.0 - 13.789) / 18000.0, (114.3 + 13.789) / 18000.0, 0.0},
};

std::vector<double> design(int32_t size, double Fc, double LPFc) {
  std::vector<double> k(size_t(size) + 1, -7.0), work(size_t(size) + 1);
  windowedSincFilterKernel(size, Fc, LPFc, kPi, k, work);
  return k;
}

TEST(WindowedSinc, KernelsAreSymmetricAboutTheCentreTapWithTheirGainAtZeroFrequency) {
  for (const auto& c : kKernels) {
    const auto k = design(c.size, c.Fc, c.LPFc);
    const int32_t centre = c.size / 2;
    for (int32_t m = 1; m <= centre; ++m)
      ASSERT_NEAR(k[size_t(centre - m)], k[size_t(centre + m)], 1e-15) << c.kind << " tap " << m;
    EXPECT_NEAR(std::accumulate(k.begin(), k.end(), 0.0), c.sum, 1e-12) << c.kind;
  }
}

// The response at frequency f (cycles per sample) of a kernel centred on its middle tap.
double response(const std::vector<double>& k, double f) {
  const auto centre = double(k.size() / 2);
  double r = 0;
  for (size_t i = 0; i < k.size(); ++i) r += k[i] * std::cos(2 * kPi * f * (double(i) - centre));
  return r;
}

TEST(WindowedSinc, TheBandPassPassesItsBandAndStopsBothSides) {
  const auto k = design(4096, 30.0 / 18000.0, 150.0 / 18000.0);
  EXPECT_NEAR(response(k, 90.0 / 18000.0), 1.0, 5e-3);  // 90 per minute
  EXPECT_NEAR(response(k, 5.0 / 18000.0), 0.0, 5e-3);    // 5 per minute
  EXPECT_NEAR(response(k, 400.0 / 18000.0), 0.0, 5e-3);  // 400 per minute
}

TEST(WindowedSinc, TheLowPassTakesTheWindowedSincOverTheWholeKernel) {
  // Tap 0 of the low-pass, worked out from its definition: the sinc at -512 times the 0.08
  // end weight, over the sum of all taps (1 after normalising, so compare ratios of taps).
  const auto k = design(1024, 0.0, 1.0 / 360.0);
  const double f = 1.0 / 360.0;
  const double tap0 = std::sin(2 * kPi * f * -512.0) / -512.0 * 0.08;
  const double centre = 2 * kPi * f;
  EXPECT_NEAR(k[0] / k[512], tap0 / centre, 1e-12);
}

TEST(WindowedSinc, AnImpossibleBandGivesAllZeros) {
  for (const auto& k : {design(1024, -0.001, 0.05), design(4096, -0.0004, 0.007), design(1024, 0.0, 0.0)})
    for (double v : k) ASSERT_EQ(v, 0.0);
}

}  // namespace
}  // namespace vantrel::dsp
