#include "vitals/dsp/BreathExtrema.h"

#include <algorithm>

namespace vantrel::dsp {

void fillExtremumTables(std::span<const double> signal, std::span<const float> dcLevel, int32_t n,
                        std::span<double> peaks, std::span<double> valleys) {
  const auto cells = size_t(n + 1) * kExtremumColumns;
  std::fill(peaks.begin(), peaks.begin() + std::ptrdiff_t(cells), 0.0);
  std::fill(valleys.begin(), valleys.begin() + std::ptrdiff_t(cells), 0.0);
  size_t peakRow = 0;
  size_t valleyRow = 0;
  auto put = [&](std::span<double> table, size_t& row, int32_t i) {
    table[row * kExtremumColumns] = signal[size_t(i)];
    table[row * kExtremumColumns + 1] = double(i);
    table[row * kExtremumColumns + 2] = double(dcLevel[size_t(i)]);
    ++row;
  };
  for (int32_t i = 1; i <= n - 1; ++i) {
    const double d1 = signal[size_t(i)] - signal[size_t(i - 1)];
    const double d2 = signal[size_t(i + 1)] - signal[size_t(i)];
    if (d1 > 0 && d2 < 0) put(peaks, peakRow, i);
    if (d1 < 0 && d2 > 0) put(valleys, valleyRow, i);
  }
}

void pruneExtrema(std::span<double> table, int32_t n, int32_t minSpacing, bool peaks) {
  for (int32_t k = 0; k <= n - 1; ++k) {
    double& here = table[size_t(k) * kExtremumColumns];
    double& next = table[size_t(k + 1) * kExtremumColumns];
    const double gap = table[size_t(k + 1) * kExtremumColumns + 1] - table[size_t(k) * kExtremumColumns + 1];
    if (gap >= double(minSpacing)) continue;
    const bool nextStronger = peaks ? next > here : next < here;
    if (nextStronger)
      here = 0;
    else
      next = 0;
  }
}

}  // namespace vantrel::dsp
