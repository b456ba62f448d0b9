#include "vitals/dsp/KernelPower.h"

#include <gtest/gtest.h>

#include <complex>
#include <random>
#include <vector>

namespace {

// One multiplication by the n-th power against n passes of the kernel, as std::complex
// products; kernel gains around 1 as the comb's pass band and stop band have them.
TEST(KernelPower, OneProductFiltersAsNPasses) {
  std::mt19937_64 gen(7u);
  std::uniform_real_distribution<double> gain(-1.1, 1.1), signal(-50.0, 50.0);
  constexpr size_t kBins = 1025;
  for (int n : {1, 2, 3, 11}) {
    std::vector<double> kr(kBins), ki(kBins), pr(kBins), pi(kBins), xr(kBins), xi(kBins);
    std::vector<std::complex<double>> expected(kBins);
    for (size_t k = 0; k < kBins; ++k) {
      kr[k] = gain(gen), ki[k] = gain(gen) * 0.5, xr[k] = signal(gen), xi[k] = signal(gen);
      std::complex<double> x(xr[k], xi[k]);
      for (int pass = 0; pass < n; ++pass) x *= std::complex<double>(kr[k], ki[k]);
      expected[k] = x;
    }
    vantrel::dsp::spectrumPower(kr.data(), ki.data(), pr.data(), pi.data(), kBins, n);
    vantrel::dsp::multiplySpectrum(xr.data(), xi.data(), pr.data(), pi.data(), kBins);
    for (size_t k = 0; k < kBins; ++k) {
      const double scale = std::abs(std::complex<double>(xr[k], xi[k])) + std::abs(expected[k]) + 1e-300;
      ASSERT_NEAR(xr[k], expected[k].real(), 1e-13 * scale) << "n " << n << " bin " << k;
      ASSERT_NEAR(xi[k], expected[k].imag(), 1e-13 * scale) << "n " << n << " bin " << k;
    }
  }
}

}  // namespace
