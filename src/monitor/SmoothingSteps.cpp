/*
 * Stateless arithmetic on a window given by its start index, which the caller keeps between calls.
 */
#include "monitor/SmoothingSteps.h"

#include <algorithm>

namespace vantrel::smoothing {

int32_t stepWindowStart(int32_t start, int32_t n, int32_t factor) {
  switch (factor) {
    case 1:
      return start < n - 1 ? start + 1 : start;
    case 2:
    case 3: {
      const double target = double(n) - double(n) / (factor == 2 ? 4.0 : 2.0);
      // Both tests run in one call: with n = 50 and factor 2, start 37 rises to 38, then falls
      // back to 37.
      if (double(start) < target) ++start;
      if (double(start) > target) --start;
      return start;
    }
    case 4:
      return start > 0 ? start - 1 : start;
    default:
      return start;
  }
}

float meanWhereKeyed(std::span<const float> values, std::span<const float> key, int32_t start) {
  const size_t n = std::min(values.size(), key.size());
  float sum = 0;
  int32_t count = 0;
  // A negative start counts as 0, and one past the end gives the empty mean.
  for (size_t i = size_t(std::max(start, 0)); i < n; ++i) {
    if (key[i] > 0) {
      sum += values[i];
      ++count;
    }
  }
  return count > 0 ? sum / float(count) : 0.0f;
}

}  // namespace vantrel::smoothing
