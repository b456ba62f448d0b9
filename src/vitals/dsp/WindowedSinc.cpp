#include "vitals/dsp/WindowedSinc.h"

#include <algorithm>
#include <cmath>

namespace vantrel::dsp {
namespace {

// The windowed sinc at cut-off f, normalised to unit sum; the sum is taken in index order.
void normalisedSinc(int32_t m, double f, double pi, std::span<double> out) {
  const int32_t c = m / 2;
  double sum = 0;
  for (int32_t i = 0; i <= m; ++i) {
    const double s = i == c ? 2.0 * pi * f : std::sin(2.0 * pi * f * double(i - c)) / double(i - c);
    const double h = s * (0.54 - 0.46 * std::cos(2.0 * pi * double(i) / double(m)));
    out[size_t(i)] = h;
    sum += h;
  }
  for (int32_t i = 0; i <= m; ++i) out[size_t(i)] /= sum;
}

// Low-pass to its complementary high-pass.
void invert(int32_t m, std::span<double> k) {
  for (int32_t i = 0; i <= m; ++i) k[size_t(i)] = -k[size_t(i)];
  k[size_t(m / 2)] += 1.0;
}

}  // namespace

void windowedSincFilterKernel(int32_t filtersize, double Fc, double LPFc, double pi, std::span<double> kernel,
                              std::span<double> work) {
  const int32_t m = filtersize;
  std::fill(kernel.begin(), kernel.begin() + m + 1, 0.0);
  // No cut-off at all has nothing to normalise: zeros rather than a division by zero.
  if (Fc == 0 && LPFc == 0) return;
  if (Fc > 0 && LPFc > 0) {
    normalisedSinc(m, Fc, pi, kernel);
    normalisedSinc(m, LPFc, pi, work);
    invert(m, work);
    // Low-pass below Fc plus high-pass above LPFc rejects the band; inverted it passes it.
    for (int32_t i = 0; i <= m; ++i) kernel[size_t(i)] += work[size_t(i)];
    invert(m, kernel);
  } else if (LPFc == 0) {
    normalisedSinc(m, Fc, pi, kernel);
    invert(m, kernel);
  } else if (Fc == 0) {
    normalisedSinc(m, LPFc, pi, kernel);
  }
}

}  // namespace vantrel::dsp
