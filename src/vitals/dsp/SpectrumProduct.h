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

}  // namespace vantrel::dsp
