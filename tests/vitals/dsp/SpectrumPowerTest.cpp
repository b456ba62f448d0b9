// A spectrum raised to a power once and multiplied in once filters as the same number of
// passes through the filter, bin by bin, over a length that is no multiple of the chunk.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <utility>
#include <vector>

#include "vitals/dsp/SpectrumPower.h"
#include "vitals/dsp/SpectrumProduct.h"

namespace vantrel::dsp {
namespace {

TEST(SpectrumPower, OneProductWithTheRaisedResponseIsThePassesThroughTheFilter) {
  constexpr size_t kBins = 4097;  // the breath path's arrays: 16 chunks and one bin
  std::vector<double> kre(kBins), kim(kBins), sre(kBins), sim(kBins);
  for (size_t k = 0; k < kBins; ++k) {
    // A response of magnitude 0.2 to 1.1 turning through every phase, and a spectrum.
    const double mag = 0.2 + 0.9 * double(k % 97) / 96.0, phase = 0.013 * double(k);
    kre[k] = mag * std::cos(phase);
    kim[k] = mag * std::sin(phase);
    sre[k] = 1.0 + double(k % 13);
    sim[k] = -0.5 * double(k % 7);
  }
  for (const int power : {1, 2, 11}) {
    std::vector<double> raisedRe = kre, raisedIm = kim, outRe = sre, outIm = sim;
    raiseSpectrum(raisedRe.data(), raisedIm.data(), kBins, power);
    multiplySpectrum(outRe.data(), outIm.data(), raisedRe.data(), raisedIm.data(), kBins);
    for (size_t k = 0; k < kBins; ++k) {
      const std::complex<double> kernel(kre[k], kim[k]);
      std::complex<double> passed(sre[k], sim[k]), raised(1.0, 0.0);
      for (int p = 0; p < power; ++p) {
        passed *= kernel;
        raised *= kernel;
      }
      const double scale = std::abs(passed) + 1e-300;
      ASSERT_NEAR(outRe[k], passed.real(), 1e-13 * scale) << "power " << power << " bin " << k;
      ASSERT_NEAR(outIm[k], passed.imag(), 1e-13 * scale) << "power " << power << " bin " << k;
      ASSERT_NEAR(raisedRe[k], raised.real(), 1e-13 * std::abs(raised)) << "power " << power << " bin " << k;
    }
  }
}

// Raised by squaring, each bin stays within a few roundings of the power built by repeated
// products, for powers with every pattern of bits; a real series' spectrum raised over its
// lower half and mirrored is bit for bit the spectrum raised whole.
TEST(SpectrumPower, SquaringMatchesRepeatedProductsAndTheMirroredHalfMatchesTheWhole) {
  constexpr size_t kN = 4096;
  std::vector<double> re(kN + 1), im(kN + 1);
  for (size_t k = 0; k <= kN / 2; ++k) {
    const double mag = 0.05 + 1.1 * double((k * 37) % 101) / 100.0, phase = 0.0171 * double(k) - 1.3;
    re[k] = mag * std::cos(phase);
    im[k] = k == 0 || k == kN / 2 ? 0.0 : mag * std::sin(phase);
    if (k > 0 && k < kN / 2) {
      re[kN - k] = re[k];
      im[kN - k] = -im[k];
    }
  }
  re[kN] = -0.83;  // the element past the transform, raised on its own
  im[kN] = 0.0;
  for (const int power : {1, 2, 3, 4, 5, 7, 8, 11, 12, 16}) {
    std::vector<double> whole = re, wholeIm = im, half = re, halfIm = im;
    raiseSpectrum(whole.data(), wholeIm.data(), kN + 1, power);
    raiseRealSeriesSpectrum(half.data(), halfIm.data(), kN, power);
    for (size_t k = 0; k <= kN; ++k) {
      std::complex<double> product(1.0, 0.0);
      for (int p = 0; p < power; ++p) product *= std::complex<double>(re[k], im[k]);
      const double tolerance = 4e-15 * std::abs(product);
      ASSERT_NEAR(whole[k], product.real(), tolerance) << "power " << power << " bin " << k;
      ASSERT_NEAR(wholeIm[k], product.imag(), tolerance) << "power " << power << " bin " << k;
      ASSERT_EQ(half[k], whole[k]) << "power " << power << " bin " << k;
      ASSERT_EQ(halfIm[k], wholeIm[k]) << "power " << power << " bin " << k;
    }
  }
}

// Two spectra of real series multiplied over the lower half and mirrored: bit for bit the
// product over every bin, the element past the transform included.
TEST(SpectrumPower, TheProductOfRealSeriesSpectraOverTheLowerHalfIsTheWholeProduct) {
  constexpr size_t kN = 4096;
  auto mirrored = [](double scale, double turn) {
    std::vector<double> re(kN + 1), im(kN + 1);
    for (size_t k = 0; k <= kN / 2; ++k) {
      re[k] = scale * std::cos(turn * double(k)) * (1.0 + double(k % 11) / 10.0);
      im[k] = k == 0 || k == kN / 2 ? 0.0 : scale * std::sin(turn * double(k) + 0.4);
      if (k > 0 && k < kN / 2) {
        re[kN - k] = re[k];
        im[kN - k] = -im[k];
      }
    }
    re[kN] = 0.37 * scale;
    return std::pair{re, im};
  };
  const auto [sre, sim] = mirrored(2.5, 0.031);
  const auto [kre, kim] = mirrored(0.7, 0.0123);
  std::vector<double> wholeRe = sre, wholeIm = sim, halfRe = sre, halfIm = sim;
  multiplySpectrum(wholeRe.data(), wholeIm.data(), kre.data(), kim.data(), kN + 1);
  multiplyRealSeriesSpectrum(halfRe.data(), halfIm.data(), kre.data(), kim.data(), kN);
  for (size_t k = 0; k <= kN; ++k) {
    ASSERT_EQ(halfRe[k], wholeRe[k]) << "bin " << k;
    ASSERT_EQ(halfIm[k], wholeIm[k]) << "bin " << k;
  }
  // And the product is what complex arithmetic gives, bin by bin.
  for (const size_t k : {size_t(0), size_t(1), size_t(700), size_t(2048), size_t(3000), kN}) {
    const std::complex<double> p = std::complex<double>(sre[k], sim[k]) * std::complex<double>(kre[k], kim[k]);
    EXPECT_NEAR(halfRe[k], p.real(), 1e-14 * std::abs(p) + 1e-300) << k;
    EXPECT_NEAR(halfIm[k], p.imag(), 1e-14 * std::abs(p) + 1e-300) << k;
  }
}

// The comb's case: 1025 bins, gains around 1 as its pass and stop bands have them, powers from
// 1 on, against n passes as std::complex products.
TEST(SpectrumPower, TheCombsRaisedKernelFiltersAsItsPasses) {
  std::mt19937_64 gen(7u);
  std::uniform_real_distribution<double> gain(-1.1, 1.1), signal(-50.0, 50.0);
  constexpr size_t kBins = 1025;
  for (int n : {1, 2, 3, 11}) {
    std::vector<double> pr(kBins), pi(kBins), xr(kBins), xi(kBins);
    std::vector<std::complex<double>> expected(kBins);
    for (size_t k = 0; k < kBins; ++k) {
      pr[k] = gain(gen), pi[k] = gain(gen) * 0.5, xr[k] = signal(gen), xi[k] = signal(gen);
      std::complex<double> x(xr[k], xi[k]);
      for (int pass = 0; pass < n; ++pass) x *= std::complex<double>(pr[k], pi[k]);
      expected[k] = x;
    }
    raiseSpectrum(pr.data(), pi.data(), kBins, n);
    multiplySpectrum(xr.data(), xi.data(), pr.data(), pi.data(), kBins);
    for (size_t k = 0; k < kBins; ++k) {
      const double scale = std::abs(std::complex<double>(xr[k], xi[k])) + std::abs(expected[k]) + 1e-300;
      ASSERT_NEAR(xr[k], expected[k].real(), 1e-13 * scale) << "n " << n << " bin " << k;
      ASSERT_NEAR(xi[k], expected[k].imag(), 1e-13 * scale) << "n " << n << " bin " << k;
    }
  }
}

}  // namespace
}  // namespace vantrel::dsp
