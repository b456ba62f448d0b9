#include "platform/outside/SortX.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>

namespace outside {
namespace {

// Keys whose unsigned order is the sort's order: equal numbers (0 and -0 too) get equal keys,
// every NaN the largest key, so it goes after every number in either order. A radix sort on
// them is stable, as the component's sort is, and needs no comparison at all.
uint64_t keyOf(double v, bool descending) {
  if (std::isnan(v)) return std::numeric_limits<uint64_t>::max();
  const auto bits = std::bit_cast<uint64_t>(v + 0.0);  // -0 + 0 is +0
  const uint64_t ascending = (bits >> 63) != 0 ? ~bits : bits | (uint64_t{1} << 63);
  return descending ? ~ascending : ascending;
}

uint32_t keyOf(float v, bool descending) {
  if (std::isnan(v)) return std::numeric_limits<uint32_t>::max();
  const auto bits = std::bit_cast<uint32_t>(v + 0.0f);
  const uint32_t ascending = (bits >> 31) != 0 ? ~bits : bits | (uint32_t{1} << 31);
  return descending ? ~ascending : ascending;
}

}  // namespace

void SortX::setOrder(int32_t order) {
  if (order != kAscending && order != kDescending)
    throw std::invalid_argument("SortX: order must be 0 (ascending) or 1 (descending)");
  order_ = order;
}

void SortX::rankByKeys(size_t count, int bytes) const {
  if (rankSwap_.size() < count) {
    keysSwap_.resize(count);
    rank_.resize(count);
    rankSwap_.resize(count);
  }
  // One counting pass for every digit; a digit that all keys share moves nothing and is skipped.
  std::array<std::array<uint32_t, 256>, 8> counts{};
  for (size_t i = 0; i < count; ++i) {
    const uint64_t k = keys_[i];
    for (int d = 0; d < bytes; ++d) ++counts[size_t(d)][(k >> (8 * d)) & 0xFF];
  }
  for (size_t i = 0; i < count; ++i) rank_[i] = uint32_t(i);
  uint64_t* keys = keys_.data();
  uint64_t* keysOut = keysSwap_.data();
  uint32_t* rank = rank_.data();
  uint32_t* rankOut = rankSwap_.data();
  for (int d = 0; d < bytes; ++d) {
    std::array<uint32_t, 256>& c = counts[size_t(d)];
    if (std::find(c.begin(), c.end(), uint32_t(count)) != c.end()) continue;
    uint32_t sum = 0;
    for (uint32_t& n : c) sum += std::exchange(n, sum);
    for (size_t i = 0; i < count; ++i) {
      const uint32_t at = c[(keys[i] >> (8 * d)) & 0xFF]++;
      keysOut[at] = keys[i];
      rankOut[at] = rank[i];
    }
    std::swap(keys, keysOut);
    std::swap(rank, rankOut);
  }
  if (rank != rank_.data()) std::copy_n(rank, count, rank_.data());
}

void SortX::sort(float* data, int32_t count) const {
  if (count < 0) throw std::invalid_argument("SortX: negative count");
  if (count == 0) return;
  if (data == nullptr) throw std::invalid_argument("SortX: null array");
  const bool descending = order_ == kDescending;
  const auto n = static_cast<size_t>(count);
  if (keys_.size() < n) keys_.resize(n);
  if (floatCopy_.size() < n) floatCopy_.resize(n);
  for (size_t i = 0; i < n; ++i) keys_[i] = keyOf(data[i], descending);
  rankByKeys(n, 4);
  std::copy_n(data, n, floatCopy_.begin());
  for (size_t i = 0; i < n; ++i) data[i] = floatCopy_[rank_[i]];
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
  if (keys_.size() < rows) keys_.resize(rows);
  for (size_t r = 0; r < rows; ++r) keys_[r] = keyOf(table[r * width + key], descending);
  rankByKeys(rows, 8);
  if (copy_.size() < rows * width) copy_.resize(rows * width);
  std::copy_n(table, rows * width, copy_.begin());
  for (size_t r = 0; r < rows; ++r)
    std::copy_n(copy_.begin() + static_cast<std::ptrdiff_t>(rank_[r] * width), width, table + r * width);
}

}  // namespace outside
