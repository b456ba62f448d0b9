#pragma once
// The sort component: sorts a one-dimensional array of singles, or the rows of a table of
// doubles by one of its columns, in the order of its order setting. Both sorts are stable:
// equal values keep their relative order. NaN sorts after every number in either order.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace outside {

class SortX {
 public:
  static constexpr int32_t kAscending = 0;
  static constexpr int32_t kDescending = 1;

  int32_t order() const { return order_; }
  // 1 descending, 0 ascending; anything else throws std::invalid_argument.
  void setOrder(int32_t order);

  // Sorts data[0] to data[count - 1]. Throws std::invalid_argument for a negative count or a
  // null array with a positive count.
  void sort(float* data, int32_t count) const;

  // Sorts rows 0 to lastRow of a row-major table whose rows hold columns 0 to lastColumn
  // (row r, column c at table[r * (lastColumn + 1) + c]) by the values in `keyColumn`. Whole
  // rows move, so the other columns stay with their value. The breath detector's call,
  // sortTable(0, 2, N, table) on N + 1 rows of (value, position, DC level), leaves the largest
  // values first (descending) or the smallest first (ascending). Throws std::invalid_argument
  // for a null table, a negative lastRow or lastColumn, or a keyColumn outside 0 to lastColumn.
  void sortTable(int32_t keyColumn, int32_t lastColumn, int32_t lastRow, double* table) const;

 private:
  // Orders indices 0 to count - 1 by keys_ (a stable radix sort over the low `bytes` bytes of
  // each key), leaving them in order_.
  void rankByKeys(size_t count, int bytes) const;

  int32_t order_ = kAscending;
  // Working arrays, grown to the largest sort seen and kept: a sort allocates nothing once
  // they fit.
  mutable std::vector<uint64_t> keys_, keysSwap_;
  mutable std::vector<uint32_t> rank_, rankSwap_;
  mutable std::vector<double> copy_;
  mutable std::vector<float> floatCopy_;
};

}  // namespace outside
