/*
 * Turns a wired value into a bounded integer in one stateless step.
 */
#include "platform/blocks/Block.h"

#include <cmath>
#include <limits>

namespace blocks {

int32_t asLong(const core::Value& value) {
  const double d = std::nearbyint(core::asDouble(value));
  // NaN would fail both comparisons below and reach the cast, which is undefined for it.
  if (std::isnan(d)) return 0;
  if (d >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (d <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return int32_t(d);
}

}  // namespace blocks
