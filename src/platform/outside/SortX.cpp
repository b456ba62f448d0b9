#include "platform/outside/SortX.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace outside {
namespace {

// A strict weak order even with NaN in the data (a plain comparison is not, and would make
// the sort's behaviour undefined): NaN goes after every number.
template <class T>
bool goesBefore(T a, T b, bool descending) {
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return descending ? a > b : a < b;
}

}  // namespace

void SortX::setOrder(int32_t order) {
  if (order != kAscending && order != kDescending)
    throw std::invalid_argument("SortX: order must be 0 (ascending) or 1 (descending)");
  order_ = order;
}

void SortX::sort(float* data, int32_t count) const {
  if (count < 0) throw std::invalid_argument("SortX: negative count");
  if (count == 0) return;
  if (data == nullptr) throw std::invalid_argument("SortX: null array");
  const bool descending = order_ == kDescending;
  std::stable_sort(data, data + count,
                   [descending](float a, float b) { return goesBefore(a, b, descending); });
}

void SortX::sortTable(int32_t keyColumn, int32_t lastColumn, int32_t lastRow, double* table) const {
  if (table == nullptr) throw std::invalid_argument("SortX: null table");
  if (lastRow < 0 || lastColumn < 0) throw std::invalid_argument("SortX: negative table bound");
  if (keyColumn < 0 || keyColumn > lastColumn)
    throw std::invalid_argument("SortX: key column outside the table");

  const auto rows = static_cast<size_t>(lastRow) + 1;
  const auto width = static_cast<size_t>(lastColumn) + 1;
  const auto key = static_cast<size_t>(keyColumn);
  const bool descending = order_ == kDescending;

  // Order the row numbers, then move whole rows, so every column follows its key.
  std::vector<size_t> rank(rows);
  std::iota(rank.begin(), rank.end(), size_t{0});
  std::stable_sort(rank.begin(), rank.end(), [&](size_t a, size_t b) {
    return goesBefore(table[a * width + key], table[b * width + key], descending);
  });
  const std::vector<double> original(table, table + rows * width);
  for (size_t r = 0; r < rows; ++r)
    std::copy_n(original.begin() + static_cast<std::ptrdiff_t>(rank[r] * width), width, table + r * width);
}

}  // namespace outside
