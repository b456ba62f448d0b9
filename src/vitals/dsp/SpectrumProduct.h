#pragma once
// A filter applied in the frequency domain: each bin of a spectrum times the same bin of a
// kernel's spectrum, as complex numbers, in place.
#include <cstddef>

namespace vantrel::dsp {

inline void multiplySpectrum(double* re, double* im, const double* kernelRe, const double* kernelIm, size_t bins) {
  for (size_t k = 0; k < bins; ++k) {
    const double a = re[k], b = im[k], c = kernelRe[k], d = kernelIm[k];
    re[k] = a * c - b * d;
    im[k] = a * d + b * c;
  }
}

// The same for two spectra of real series of n points (n even; bin n - k the conjugate of bin
// k in both), held in n + 1 elements: bins 0 to n / 2 and element n are multiplied, and bins
// n / 2 + 1 to n - 1 become the conjugates of their mirrors, which is exactly the product
// there (the product of conjugates is the conjugate of the product, rounding for rounding),
// for half the reads of the kernel.
inline void multiplyRealSeriesSpectrum(double* re, double* im, const double* kernelRe, const double* kernelIm,
                                       size_t n) {
  const size_t half = n / 2;
  multiplySpectrum(re, im, kernelRe, kernelIm, half + 1);
  multiplySpectrum(re + n, im + n, kernelRe + n, kernelIm + n, 1);
  for (size_t k = 1; k < half; ++k) {
    re[n - k] = re[k];
    im[n - k] = -im[k];
  }
}

}  // namespace vantrel::dsp
