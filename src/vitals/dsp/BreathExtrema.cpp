#include "vitals/dsp/BreathExtrema.h"

#include <algorithm>
#include <stdexcept>

#include "platform/outside/SortX.h"

namespace vantrel::dsp {

ExtremumCounts fillExtremumTables(std::span<const double> signal, std::span<const float> dcLevel, int32_t n,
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
  return {int32_t(peakRow), int32_t(valleyRow)};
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

void sortExtremumTable(const outside::SortX& sorter, std::span<double> table, int32_t n, int32_t filled) {
  constexpr auto width = size_t(kExtremumColumns);
  const auto rows = size_t(n) + 1;
  if (n < 0 || filled < 0 || size_t(filled) > rows || table.size() < rows * width)
    throw std::invalid_argument("sortExtremumTable: rows outside the table");
  if (size_t(filled) == rows) {
    sorter.sortTable(0, 2, n, table.data());
    return;
  }
  // The stand-in zero row is marked by a position no extremum has; the sort moves rows by
  // their value alone.
  const auto stand = size_t(filled);
  double* marker = &table[stand * width + 1];
  *marker = -1;
  sorter.sortTable(0, 2, filled, table.data());
  size_t at = 0;
  while (table[at * width + 1] != -1) ++at;
  const size_t zeros = rows - stand;
  // The rows sorted behind the stand-in (negative or NaN values) go to the end of the table.
  // Of the block of zero rows they leave, only the rows the sort wrote need clearing: those
  // past the stand-in's first place are still the zero rows they were.
  double* behind = table.data() + (at + 1) * width;
  std::copy_backward(behind, table.data() + (stand + 1) * width, table.data() + rows * width);
  const size_t cleared = std::min(stand + 1, at + zeros) - at;
  std::fill_n(table.data() + at * width, cleared * width, 0.0);
}

}  // namespace vantrel::dsp
