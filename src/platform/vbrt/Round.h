#pragma once
// Rounding to a count of decimals with halves going to the even digit.

namespace vbrt {

// 42.5 -> 42, 43.5 -> 44, -2.5 -> -2, 0.25 at 1 decimal -> 0.2.
//
// The halfway test is made on the double x * 10^decimals, the way the scaling itself
// computes it: a value is a half when that product is exactly n + 0.5. So an exact binary
// half (0.25, 97.125) always counts as one, and so does a decimal like 0.15 whose scaled
// product rounds onto n + 0.5 (1.5), as the operator would expect from the digits shown;
// a decimal whose product falls just short (1.005 -> 100.49999999999999) rounds down.
// `decimals` below 0 counts as 0. Values too large to carry a fraction at that scale, and
// NaN and infinities, come back unchanged.
double roundHalfEven(double x, int decimals = 0);

}  // namespace vbrt
