#include "vitals/dsp/WindowedSinc.h"

#include <algorithm>
#include <cmath>

namespace vantrel::dsp {
namespace {

double hamming(int32_t m, int32_t i, double pi) { return 0.54 - 0.46 * std::cos(2.0 * pi * double(i) / double(m)); }

// The windowed sinc at cut-off f, normalised to unit sum; the sum is taken in index order.
// The sinc is even about the centre (the sine is odd, exactly), so each value serves two taps.
void normalisedSinc(int32_t m, double f, double pi, std::span<const double> weights, std::span<double> out) {
  const int32_t c = m / 2;
  out[size_t(c)] = 2.0 * pi * f;
  for (int32_t d = 1; d <= c; ++d) {
    const double s = std::sin(2.0 * pi * f * double(d)) / double(d);
    out[size_t(c + d)] = s;
    out[size_t(c - d)] = s;
  }
  double sum = 0;
  for (int32_t i = 0; i <= m; ++i) {
    out[size_t(i)] *= weights.empty() ? hamming(m, i, pi) : weights[size_t(i)];
    sum += out[size_t(i)];
  }
  for (int32_t i = 0; i <= m; ++i) out[size_t(i)] /= sum;
}

// Low-pass to its complementary high-pass.
void invert(int32_t m, std::span<double> k) {
  for (int32_t i = 0; i <= m; ++i) k[size_t(i)] = -k[size_t(i)];
  k[size_t(m / 2)] += 1.0;
}

}  // namespace

void hammingWeights(int32_t filtersize, double pi, std::span<double> weights) {
  for (int32_t i = 0; i <= filtersize; ++i) weights[size_t(i)] = hamming(filtersize, i, pi);
}

void windowedSincFilterKernel(int32_t filtersize, double Fc, double LPFc, double pi, std::span<double> kernel,
                              std::span<double> work, std::span<const double> weights) {
  const int32_t m = filtersize;
  std::fill(kernel.begin(), kernel.begin() + m + 1, 0.0);
  // No cut-off at all has nothing to normalise: zeros rather than a division by zero.
  if (Fc == 0 && LPFc == 0) return;
  if (Fc > 0 && LPFc > 0) {
    normalisedSinc(m, Fc, pi, weights, kernel);
    normalisedSinc(m, LPFc, pi, weights, work);
    invert(m, work);
    // Low-pass below Fc plus high-pass above LPFc rejects the band; inverted it passes it.
    for (int32_t i = 0; i <= m; ++i) kernel[size_t(i)] += work[size_t(i)];
    invert(m, kernel);
  } else if (LPFc == 0) {
    normalisedSinc(m, Fc, pi, weights, kernel);
    invert(m, kernel);
  } else if (Fc == 0) {
    normalisedSinc(m, LPFc, pi, weights, kernel);
  }
}

}  // namespace vantrel::dsp
