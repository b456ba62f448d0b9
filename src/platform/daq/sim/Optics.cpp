/*
 * Gives the simulation its optical and electrical transfer functions. A true saturation is taken
 * back through the family's calibration curve to an apparent one, and the extinctions there give
 * the red/infrared ratio. That inverse is found by bisection and cached in tables per family, the
 * only state kept here. The amplifier and thermistor functions stand apart and depend on their
 * arguments alone.
 */
#include "platform/daq/sim/Optics.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace daq::sim {

double redExtinction(double sat) { return (1.0 - sat) * kRedHb + sat * kRedHbO2; }
double irExtinction(double sat) { return (1.0 - sat) * kIrHb + sat * kIrHbO2; }

namespace {

struct Curve {
  double a, b, k, c, shift, threshold, slope, intercept;
};

// Calibration curves of the sensor families: an exponential approach to full saturation above
// the threshold and a line below it.
Curve curveOf(SensorFamily family) {
  switch (family) {
    case SensorFamily::SmallCollar:
    case SensorFamily::SmallThroat:
      // The Foot curve moved right by 12 / 1.2618, about 9.51, which lowers its straight part by
      // 12 points; shift, threshold and intercept must change together.
      return {100.017, 1.0, 0.5717, 69.1737, 12.0 / 1.2618, 12.0 / 1.2618 + 75.976, 1.2618, -0.8662 - 12.0};
    case SensorFamily::Foot:
      return {100.017, 1.0, 0.5717, 69.1737, 0.0, 75.976, 1.2618, -0.8662};
    case SensorFamily::Thigh:
    case SensorFamily::Paw:
      return {100.1791, 1.0656, 0.46, 69.9457, 0.0, 76.716, 1.34, -10.3};
    case SensorFamily::RatCollar:
    case SensorFamily::RatThroat:
      return {100.419, 1.0, 0.458578, 72.1907, 0.0, 78.141, 1.8192, -52.155};
  }
  return {};
}

constexpr double kMaxApparent = 100.0;

}  // namespace

double calibratedSaturation(SensorFamily family, double x) {
  const Curve c = curveOf(family);
  if (x >= 0.0) {
    // Each listed family's threshold lies above shift + c (75.976 against 69.1737 for Foot), so
    // pow() with its fractional exponent gets a positive base.
    if (x > c.threshold)
      x = c.a * (1.0 - std::exp(-c.b * std::pow(x - c.shift - c.c, c.k)));
    else
      x = c.slope * x + c.intercept;
  }
  x = std::clamp(x, 0.0, 100.0);
  // Paw readings pass through a second curve that turns 0 into 31.19, so no lower saturation can
  // come out for this family.
  if (family == SensorFamily::Paw) x = std::clamp(0.002533 * x * x + 0.4544 * x + 31.1899, 0.0, 100.0);
  return x;
}

double apparentSaturation(SensorFamily family, double spo2) {
  // The curve rises monotonically (flat where it is clamped), so bisection finds the inverse.
  double lo = 0.0, hi = kMaxApparent;
  // The two end checks guarantee that the target lies between lo and hi before the search starts.
  if (calibratedSaturation(family, hi) <= spo2) return hi;
  if (calibratedSaturation(family, lo) >= spo2) return lo;
  // lo stays below the target and hi at or above it; 60 halvings shrink the 100-point interval to
  // the limit of a double.
  for (int i = 0; i < 60; ++i) {
    const double mid = 0.5 * (lo + hi);
    (calibratedSaturation(family, mid) < spo2 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

namespace {
double exactRatio(SensorFamily family, double spo2) {
  const double s = apparentSaturation(family, spo2) / 100.0;
  return redExtinction(s) / irExtinction(s);
}
// The inverse curve costs a bisection; subjects ask for it every beat, so each family's ratio is
// tabled once over 0 to 100 % in steps of 0.02 % and read by linear interpolation.
constexpr int kRatioSteps = 5000;
const std::vector<double>& ratioTable(SensorFamily family) {
  // Indexed by the enum's value, so a new sensor family needs both arrays enlarged.
  static std::array<std::vector<double>, 7> tables;
  static std::array<std::once_flag, 7> made;
  const size_t f = size_t(family);
  // Each table is filled on first use, and concurrent callers wait for it; afterwards it is only
  // read, so the returned reference can be used without a lock.
  std::call_once(made[f], [&] {
    tables[f].resize(kRatioSteps + 1);
    for (int i = 0; i <= kRatioSteps; ++i) tables[f][size_t(i)] = exactRatio(family, 100.0 * i / kRatioSteps);
  });
  return tables[f];
}
}  // namespace

double opticalRatio(SensorFamily family, double spo2) {
  const std::vector<double>& t = ratioTable(family);
  const double x = std::clamp(spo2, 0.0, 100.0) / 100.0 * kRatioSteps;
  // The cap keeps i + 1 inside the table: at 100 % i is 4999 and u is 1, which reads the last
  // entry. At 97.51 % x is 4875.5, halfway between two entries.
  const size_t i = std::min(size_t(x), size_t(kRatioSteps - 1));
  const double u = x - double(i);
  return t[i] + u * (t[i + 1] - t[i]);
}

double highestSaturation(SensorFamily family) { return calibratedSaturation(family, kMaxApparent); }

double acCouplingResponse(double f) {
  f = std::abs(f);
  const double e1 = std::exp(-1.52 * f), e2 = std::exp(-0.52 * f), e3 = std::exp(-2.47 * f);
  // At 0 Hz the exponentials are 1, den is 2.35 + 1 - 1.35 = 2 and the response 0; at high
  // frequency den tends to 1 and the response to 1.
  const double den = ((1.0 - 0.81) * e2 + 0.81 * e1) * 2.35 + 1.0 + (1.0 - 2.35) * e3;
  return 2.0 / den - 1.0;
}

namespace {
// Output offset with each step's resistor alone in the feedback path; the gains follow it.
constexpr std::array<double, 5> kStepOffset{0.0068, 0.012, 0.0259, 0.0351, 0.0811};

double conductance(uint8_t stepMask) {
  const double g5 = 1.0 / kStepOffset[4];
  double g = g5;
  // The base resistor is already part of each step's tabled value, so g5 is taken off before
  // adding. Mask 1 thus gives exactly 1 / 0.0068, while steps 1 and 2 together give an offset of
  // about 0.0046.
  for (int i = 0; i < 4; ++i)
    if (stepMask & (1u << i)) g += 1.0 / kStepOffset[size_t(i)] - g5;
  return g;
}
}  // namespace

double transimpedanceGain(uint8_t stepMask) { return 1.0 / conductance(stepMask) / kStepOffset[0]; }
double transimpedanceOffset(uint8_t stepMask) { return 1.0 / conductance(stepMask); }

UnitGains defaultUnitGains() {
  return {{16, 33, 81, 161, 263, 524, 1289, 2583}, {9.5f, 19, 46, 93, 153, 303, 741, 1490}};
}

int32_t temperatureCount(double celsius) {
  const double tF = celsius * 9.0 / 5.0 + 32.0;
  const double a = 0.001831, b = 0.67053, c = 10.862 + 3.16 - tF;
  // Solves the probe's quadratic for t1 and then undoes the logarithm: 37 °C is 98.6 °F, t1 is
  // about 99.2 and the count about 2329.
  const double disc = b * b - 4.0 * a * c;
  // Below about -44 °C the quadratic has no real root.
  if (disc < 0.0) return 0;
  const double t1 = (-b + std::sqrt(disc)) / (2.0 * a);
  const double count = std::exp((t1 + 231.42) / 42.649);
  return int32_t(std::clamp(std::lround(count), 0l, 4095l));
}

}  // namespace daq::sim
