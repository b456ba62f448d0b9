#pragma once
// A filter applied several times over in the frequency domain is one product with its
// response raised to that power.
#include <algorithm>
#include <cstddef>

namespace vantrel::dsp {

// Each bin raised to the power `power` (1 or more) as complex numbers, in place, by repeated
// products in the order a spectrum passing `power` times through the filter meets them.
// Bins are independent: a chunk of them is raised a power at a time so the products run side
// by side.
inline void raiseSpectrum(double* __restrict re, double* __restrict im, size_t bins, int power) {
  constexpr size_t kChunk = 256;
  double c[kChunk], d[kChunk];
  for (size_t from = 0; from < bins; from += kChunk) {
    const size_t n = std::min(kChunk, bins - from);
    double* __restrict a = re + from;
    double* __restrict b = im + from;
    std::copy_n(a, n, c);
    std::copy_n(b, n, d);
    for (int p = 1; p < power; ++p) {
      for (size_t k = 0; k < n; ++k) {
        const double r = a[k] * c[k] - b[k] * d[k];
        b[k] = a[k] * d[k] + b[k] * c[k];
        a[k] = r;
      }
    }
  }
}

}  // namespace vantrel::dsp
