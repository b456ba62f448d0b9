#pragma once
// A fixed-length history read by index, oldest at 0 and newest at N - 1, where each new entry
// drops the oldest. The entries sit in a ring whose start moves, so appending costs one write
// instead of moving all N; every reader sees the order a shifted array would show.
#include <array>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

namespace vantrel {

template <class Series, class Ref>
class IndexIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = std::remove_cvref_t<Ref>;
  using difference_type = std::ptrdiff_t;
  using pointer = std::remove_reference_t<Ref>*;
  using reference = Ref;
  IndexIterator() = default;
  IndexIterator(Series* s, size_t i) : s_(s), i_(i) {}
  Ref operator*() const { return (*s_)[i_]; }
  pointer operator->() const { return &(*s_)[i_]; }
  IndexIterator& operator++() {
    ++i_;
    return *this;
  }
  IndexIterator operator++(int) {
    IndexIterator before = *this;
    ++i_;
    return before;
  }
  bool operator==(const IndexIterator& o) const { return i_ == o.i_ && s_ == o.s_; }

 private:
  Series* s_ = nullptr;
  size_t i_ = 0;
};

template <class T, size_t N>
class ShiftRing {
 public:
  T& operator[](size_t i) { return data_[slot(i)]; }
  const T& operator[](size_t i) const { return data_[slot(i)]; }
  static constexpr size_t size() { return N; }
  void fill(const T& v) { data_.fill(v); }

  // Entries 1..N-1 move down by one and `v` becomes entry N-1.
  void push(T v) {
    data_[start_] = std::move(v);  // the oldest entry's place is the newest's now
    start_ = start_ + 1 == N ? 0 : start_ + 1;
  }

  using iterator = IndexIterator<ShiftRing, T&>;
  using const_iterator = IndexIterator<const ShiftRing, const T&>;
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, N}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, N}; }

 private:
  size_t slot(size_t i) const {
    const size_t s = start_ + i;
    return s < N ? s : s - N;
  }

  std::array<T, N> data_{};
  size_t start_ = 0;
};

}  // namespace vantrel
