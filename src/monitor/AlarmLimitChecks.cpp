/*
 * Tests a limit against its range and then against its partner; a NaN fails every comparison.
 */
#include "monitor/AlarmLimitChecks.h"

#include <cmath>

namespace vantrel {

bool inLimitRange(const LimitRange& range, double value) {
  if (!(value >= range.min && value <= range.max)) return false;
  // 1e-40 lies within 0 to 100, but its reciprocal of 1e40 overflows a float.
  return !range.reciprocal || (value > 0 && std::isfinite(static_cast<float>(1.0 / value)));
}

bool highLimitPasses(const LimitRange& range, double high, double low) { return inLimitRange(range, high) && low <= high; }

bool lowLimitPasses(const LimitRange& range, double low, double high) { return inLimitRange(range, low) && high >= low; }

}  // namespace vantrel
