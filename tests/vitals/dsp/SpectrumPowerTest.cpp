// A spectrum raised to a power once and multiplied in once filters as the same number of
// passes through the filter, bin by bin, over a length that is no multiple of the chunk.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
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

}  // namespace
}  // namespace vantrel::dsp
