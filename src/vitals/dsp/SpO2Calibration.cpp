#include "vitals/dsp/SpO2Calibration.h"

#include <algorithm>
#include <cmath>

namespace vantrel::dsp {

namespace {

// The collar curve is shifted along x by 12 / 1.2618 so that its line drops by 12 points.
constexpr double kCollarShift = 12.0 / 1.2618;

constexpr CalibrationRow kCollar{100.017, 1, 0.5717, 69.1737, kCollarShift, kCollarShift + 75.976, 1.2618,
                                 -0.8662 - 12.0};
constexpr CalibrationRow kFoot{100.017, 1, 0.5717, 69.1737, 0, 75.976, 1.2618, -0.8662};
constexpr CalibrationRow kLimb{100.1791, 1.0656, 0.46, 69.9457, 0, 76.716, 1.34, -10.3};
constexpr CalibrationRow kRat{100.419, 1, 0.458578, 72.1907, 0, 78.141, 1.8192, -52.155};

float clampPercent(float x) { return std::clamp(x, 0.0f, 100.0f); }

}  // namespace

const CalibrationRow& calibrationRow(SensorType sensor) {
  switch (sensor) {
    case SensorType::SmallCollar:
    case SensorType::SmallThroat: return kCollar;
    case SensorType::Foot: return kFoot;
    case SensorType::Thigh:
    case SensorType::Paw: return kLimb;
    case SensorType::RatCollar:
    case SensorType::RatThroat: break;
  }
  return kRat;
}

float applyCurveOrLine(const CalibrationRow& r, float x) {
  // The curve's value above T never lies at or below T, so exactly one of the two applies.
  if (double(x) > r.threshold)
    return float(r.A * (1.0 - std::exp(-r.B * std::pow(double(x) - r.shift - r.C, r.k))));
  return float(r.slope * double(x) + r.intercept);
}

float calibrateSpO2(float x, SensorType sensor) {
  if (x >= 0) x = applyCurveOrLine(calibrationRow(sensor), x);
  x = clampPercent(x);
  if (sensor == SensorType::Paw) x = clampPercent(float(0.002533 * double(x) * double(x) + 0.4544 * double(x) + 31.1899));
  return x;
}

float oldCalibration(float x) {
  return x >= 3 ? float(26.51 * std::log(double(x)) - 21.842) : 3.0f;
}

}  // namespace vantrel::dsp
