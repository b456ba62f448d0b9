#pragma once
// A kernel's spectrum raised to the n-th power bin by bin (n of 1 or more): one multiplication
// by it filters as n passes of the kernel do, to rounding.
#include <cstddef>

#include "vitals/dsp/SpectrumProduct.h"

namespace vantrel::dsp {

inline void spectrumPower(const double* re, const double* im, double* powerRe, double* powerIm, size_t bins,
                          int n) {
  for (size_t k = 0; k < bins; ++k) {
    powerRe[k] = re[k];
    powerIm[k] = im[k];
  }
  for (int pass = 1; pass < n; ++pass) multiplySpectrum(powerRe, powerIm, re, im, bins);
}

}  // namespace vantrel::dsp
