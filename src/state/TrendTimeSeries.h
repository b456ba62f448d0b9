#pragma once
// The time column of the trend history: 1001 texts read and written by index like the other
// columns (oldest at 0, newest at 999, 1000 never written by a result step). A result step
// drops entry 0 and appends at 999; with texts that shift would move a thousand strings, so
// entries 0..999 sit in a ring.
#include <cstddef>
#include <string>

#include "state/ShiftRing.h"

namespace vantrel {

class TrendTimeSeries {
 public:
  static constexpr size_t kSize = 1001;
  static constexpr size_t kRing = kSize - 1;

  std::string& operator[](size_t i) { return i < kRing ? ring_[i] : last_; }
  const std::string& operator[](size_t i) const { return i < kRing ? ring_[i] : last_; }
  static constexpr size_t size() { return kSize; }

  void fill(const std::string& text) {
    ring_.fill(text);
    last_ = text;
  }

  // Entries 1..999 move down by one and `text` becomes entry 999; entry 1000 stays.
  void shiftIn(std::string text) { ring_.push(std::move(text)); }

  using iterator = IndexIterator<TrendTimeSeries, std::string&>;
  using const_iterator = IndexIterator<const TrendTimeSeries, const std::string&>;
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, kSize}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, kSize}; }

 private:
  ShiftRing<std::string, kRing> ring_;
  std::string last_;
};

}  // namespace vantrel
