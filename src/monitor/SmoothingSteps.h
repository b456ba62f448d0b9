#pragma once
// The arithmetic of the result smoothing: moving a window's start one step toward the length
// the smoothing factor asks for, and the mean of a window's valid entries.
#include <cstdint>
#include <span>

namespace vantrel::smoothing {

// One step of the start (index of the oldest entry taken in) of an n-entry window toward the
// target of `factor`: 1 the newest entry only, 2 the newest quarter, 3 the newest half, 4 all.
// For 2 and 3 the target n - n/4 or n - n/2 may fall between two indexes (n = 50: 37.5): the
// start first grows while below it, then shrinks while above it, so it settles just under.
// Any other factor leaves the start where it is.
int32_t stepWindowStart(int32_t start, int32_t n, int32_t factor);

// The mean of `values` over the entries from `start` to the end whose `key` is above 0; 0 when
// there is none. Every span has the key's length.
float meanWhereKeyed(std::span<const float> values, std::span<const float> key, int32_t start);

}  // namespace vantrel::smoothing
