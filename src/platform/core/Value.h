#pragma once
// The one value a block event carries along a wire: nothing (a trigger), a flag, a number,
// a text, or a one- or two-dimensional array.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace core {

// Row-major two-dimensional array; rows are the first index (a trace, a channel).
template <class T>
struct Matrix {
  int32_t rows = 0;
  int32_t cols = 0;
  std::vector<T> data;

  Matrix() = default;
  Matrix(int32_t r, int32_t c, T fill = T{}) : rows(r), cols(c), data(size_t(r) * size_t(c), fill) {}
  T& operator()(int32_t r, int32_t c) { return data[size_t(r) * size_t(cols) + size_t(c)]; }
  const T& operator()(int32_t r, int32_t c) const { return data[size_t(r) * size_t(cols) + size_t(c)]; }
  T* row(int32_t r) { return data.data() + size_t(r) * size_t(cols); }
  const T* row(int32_t r) const { return data.data() + size_t(r) * size_t(cols); }
  bool operator==(const Matrix&) const = default;
};

using Value = std::variant<std::monostate, bool, int32_t, float, double, std::string,
                           std::vector<float>, std::vector<double>, std::vector<std::string>,
                           Matrix<float>, Matrix<double>>;

inline bool isTrigger(const Value& v) { return std::holds_alternative<std::monostate>(v); }

// Conversions as the blocks apply them to what arrives on a member. A flag is -1 or 0 as a
// number; a number is true when it is not 0; texts convert through their leading number.
// An array or a trigger converts to 0 / false / "".
double asDouble(const Value& v);
bool asBool(const Value& v);
std::string asText(const Value& v);

}  // namespace core
