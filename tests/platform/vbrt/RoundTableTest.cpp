// Rounding with a table of powers of ten and an integer parity test gives bit for bit what
// std::pow and std::fmod gave; the former way is kept here as the reference.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/vbrt/Round.h"

namespace {

double referenceRound(double x, int decimals) {
  if (!std::isfinite(x)) return x;
  if (decimals < 0) decimals = 0;
  if (decimals > 22) return x;
  const double scale = std::pow(10.0, decimals);
  const double y = x * scale;
  if (!std::isfinite(y) || std::fabs(y) >= 4503599627370496.0) return x;
  double whole = std::floor(y);
  const double frac = y - whole;
  if (frac > 0.5 || (frac == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  const double r = whole / scale;
  return r == 0.0 ? 0.0 : r;
}

void expectSame(double x, int decimals) {
  ASSERT_EQ(std::bit_cast<uint64_t>(vbrt::roundHalfEven(x, decimals)),
            std::bit_cast<uint64_t>(referenceRound(x, decimals)))
      << x << " at " << decimals;
}

TEST(VbrtRoundTable, MatchesPowAndFmodAtEveryScale) {
  const std::vector<double> hard = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, -3.5, 0.25, 0.15, 1.005, 97.125, -0.0004,
                                    4503599627370495.5, -4503599627370495.5, 4503599627370496.0, 1e300, -1e-300,
                                    std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                                    std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()};
  for (double x : hard)
    for (int d = -1; d <= 24; ++d) expectSame(x, d);
  std::mt19937_64 gen(3u);
  std::uniform_int_distribution<int> decimals(0, 22), expo(-25, 18);
  std::uniform_real_distribution<double> unit(-10.0, 10.0);
  std::uniform_int_distribution<int64_t> whole(-99999999, 99999999);
  for (int i = 0; i < 200000; ++i) {
    const int d = decimals(gen);
    expectSame(unit(gen) * std::pow(10.0, expo(gen)), d);
    // Exact halves at the cut, odd and even.
    expectSame((double(whole(gen)) + 0.5) / std::pow(10.0, d % 8), d % 8);
    expectSame(float(unit(gen)), 3);
  }
}

}  // namespace
