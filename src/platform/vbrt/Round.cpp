#include "platform/vbrt/Round.h"

#include <cmath>

namespace vbrt {

double roundHalfEven(double x, int decimals) {
  if (!std::isfinite(x)) return x;
  if (decimals < 0) decimals = 0;
  // Beyond 2^52 every double is a whole number; beyond 22 decimals 10^d is no longer exact.
  if (decimals > 22) return x;
  const double scale = std::pow(10.0, decimals);
  const double y = x * scale;
  if (!std::isfinite(y) || std::fabs(y) >= 4503599627370496.0) return x;
  double whole = std::floor(y);
  const double frac = y - whole;  // exact: y and floor(y) share their exponent range
  if (frac > 0.5 || (frac == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  // Divide rather than multiply by 10^-d: 333 / 10 is the double nearest 33.3.
  const double r = whole / scale;
  return r == 0.0 ? 0.0 : r;  // no "-0" from rounding a small negative value
}

}  // namespace vbrt
