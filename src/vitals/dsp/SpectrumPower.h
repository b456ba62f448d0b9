#pragma once
// A filter applied several times over in the frequency domain is one product with its
// response raised to that power.
#include <algorithm>
#include <bit>
#include <cstddef>

namespace vantrel::dsp {

// Each bin raised to the power `power` (1 or more) as complex numbers, in place, by squaring:
// from the highest bit of the power down, the partial power squared and, where the bit is set,
// times the bin once more (x^11 = ((x^2)^2 x)^2 x, five products in place of ten). The result
// differs from repeated products only by rounding. Bins are independent: a chunk of them is
// raised a step at a time so the products run side by side.
inline void raiseSpectrum(double* __restrict re, double* __restrict im, size_t bins, int power) {
  constexpr size_t kChunk = 256;
  double c[kChunk], d[kChunk];
  const auto bits = unsigned(power);
  const int top = std::bit_width(bits) - 1;
  for (size_t from = 0; from < bins; from += kChunk) {
    const size_t n = std::min(kChunk, bins - from);
    double* __restrict a = re + from;
    double* __restrict b = im + from;
    std::copy_n(a, n, c);
    std::copy_n(b, n, d);
    for (int bit = top - 1; bit >= 0; --bit) {
      for (size_t k = 0; k < n; ++k) {
        const double r = a[k] * a[k] - b[k] * b[k];
        b[k] = 2.0 * (a[k] * b[k]);
        a[k] = r;
      }
      if (((bits >> unsigned(bit)) & 1u) == 0) continue;
      for (size_t k = 0; k < n; ++k) {
        const double r = a[k] * c[k] - b[k] * d[k];
        b[k] = a[k] * d[k] + b[k] * c[k];
        a[k] = r;
      }
    }
  }
}

// The same for the spectrum of a real series of n points (n even), whose bin n - k is the
// conjugate of bin k, held in n + 1 elements: bins 0 to n / 2 and element n (which lies past
// the transform) are raised, and bins n / 2 + 1 to n - 1 become the conjugates of their
// mirrors. The conjugate of a power is the power of the conjugate, product by product, so the
// upper half is exactly what raising it would give.
inline void raiseRealSeriesSpectrum(double* __restrict re, double* __restrict im, size_t n, int power) {
  const size_t half = n / 2;
  raiseSpectrum(re, im, half + 1, power);
  raiseSpectrum(re + n, im + n, 1, power);
  for (size_t k = 1; k < half; ++k) {
    re[n - k] = re[k];
    im[n - k] = -im[k];
  }
}

}  // namespace vantrel::dsp
