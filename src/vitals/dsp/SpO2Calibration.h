#pragma once
// The sensor calibration of the averaged SpO2: per sensor family a saturating curve above a
// threshold and a straight line at or below it, meeting at the threshold; the paw sensor adds
// a quadratic. Also the old single-curve calibration kept as a developer readout.
#include "state/Enumerations.h"

namespace vantrel::dsp {

// x > T: A x (1 - exp(-B x (x - o - C)^k)); x <= T: slope x x + intercept.
struct CalibrationRow {
  double A, B, k, C;
  double shift;      // o
  double threshold;  // T
  double slope, intercept;
};

// The row of a sensor type; the small collar and throat share one, as do thigh and paw, and
// the two rat sensors.
const CalibrationRow& calibrationRow(SensorType sensor);

// The curve or line alone: no clamp, no test for negative values.
float applyCurveOrLine(const CalibrationRow& row, float x);

// The full calibration of an averaged SpO2: curve or line (negative values skip both), clamp
// to 0..100, and for the paw sensor the quadratic and a second clamp.
float calibrateSpO2(float x, SensorType sensor);

// 26.51 x ln(x) - 21.842 for x of at least 3, else 3.
float oldCalibration(float x);

}  // namespace vantrel::dsp
