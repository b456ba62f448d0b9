#include "platform/vbrt/Round.h"

#include <cmath>
#include <cstdint>

namespace vbrt {

namespace {

// 10^0 .. 10^22, every one an exact double: the table saves a pow at each call (the beat
// detection rounds at almost every sample).
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

double roundHalfEven(double x, int decimals) {
  if (!std::isfinite(x)) return x;
  if (decimals < 0) decimals = 0;
  // Beyond 2^52 every double is a whole number; beyond 22 decimals 10^d is no longer exact.
  if (decimals > 22) return x;
  const double scale = kPowersOfTen[decimals];
  const double y = x * scale;
  if (!std::isfinite(y) || std::fabs(y) >= 4503599627370496.0) return x;
  double whole = std::floor(y);
  const double frac = y - whole;  // exact: y and floor(y) share their exponent range
  // |whole| < 2^52 fits a 64-bit integer exactly, so its parity is its low bit.
  if (frac > 0.5 || (frac == 0.5 && (int64_t(whole) & 1) != 0)) whole += 1.0;
  // Divide rather than multiply by 10^-d: 333 / 10 is the double nearest 33.3.
  const double r = whole / scale;
  return r == 0.0 ? 0.0 : r;  // no "-0" from rounding a small negative value
}

}  // namespace vbrt
