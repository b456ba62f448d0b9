// The sensor calibration curves and the pulse-distention formula, against worked numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "vitals/dsp/PulseDistention.h"
#include "vitals/dsp/SpO2Calibration.h"

namespace vantrel::dsp {
namespace {

struct CalibrationCase {
  const char* name;
  SensorType sensor;
  float averaged;
  float calibrated;
  float tolerance;
};

TEST(SpO2Calibration, CurvesLinesAndClamps) {
  // Every expected value is worked by hand from the rows' coefficients.
  const CalibrationCase cases[] = {
      // Collar: the line below T = 12 / 1.2618 + 75.976, the curve above it.
      {"collar line", SensorType::SmallCollar, 85.0f, 94.387f, 0.001f},
      // 100.017 x (1 - exp(-(90 - 9.5102 - 69.1737)^0.5717)) = 98.1908.
      {"collar curve", SensorType::SmallCollar, 90.0f, 98.1908f, 0.0005f},
      {"throat shares the collar row", SensorType::SmallThroat, 85.0f, 94.387f, 0.001f},
      // 100.017 x (1 - exp(-(120 - 9.5102 - 69.1737)^0.5717)) = 99.9944.
      {"collar curve saturates below 100", SensorType::SmallCollar, 120.0f, 99.9944f, 0.0005f},
      // Curve and line meet at T = 85.4862: 1.2618 x 85.4862 - 12.8662 = 95.0003.
      {"collar at T", SensorType::SmallCollar, 85.4862f, 95.0003f, 0.001f},
      {"rat curve clamps at 100", SensorType::RatCollar, 120.0f, 100.0f, 0.0f},
      {"paw curve and quadratic clamp at 100", SensorType::Paw, 120.0f, 100.0f, 0.0f},
      // Curve and line meet at T.
      {"foot at T", SensorType::Foot, 75.976f, 95.0f, 0.01f},
      {"foot just above T", SensorType::Foot, 75.977f, 95.0f, 0.01f},
      // Line 1.34 x - 10.3 below T = 76.716.
      {"thigh line", SensorType::Thigh, 70.0f, 83.5f, 0.001f},
      {"thigh line clamps at 0", SensorType::Thigh, 5.0f, 0.0f, 0.0f},
      // Paw: the line gives -10.3, clamped to 0; the quadratic then adds 31.1899.
      {"paw of 0", SensorType::Paw, 0.0f, 31.1899f, 0.0001f},
      // 1.34 x 70 - 10.3 = 83.5, then 0.002533 x 83.5^2 + 0.4544 x 83.5 + 31.1899 = 86.7930.
      {"paw line and quadratic", SensorType::Paw, 70.0f, 86.7930f, 0.001f},
      // 1.34 x 40 - 10.3 = 43.3, then the quadratic gives 55.6145.
      {"paw quadratic", SensorType::Paw, 40.0f, 55.6145f, 0.001f},
      // Rat line 1.8192 x - 52.155 below T = 78.141.
      {"rat line", SensorType::RatCollar, 60.0f, 56.997f, 0.001f},
      // 100.419 x (1 - exp(-(95 - 72.1907)^0.458578)) = 98.9066.
      {"rat throat curve below 100", SensorType::RatThroat, 95.0f, 98.9066f, 0.001f},
      // A negative average skips curve and line and is clamped to 0.
      {"negative average", SensorType::Foot, -3.0f, 0.0f, 0.0f},
  };
  for (const CalibrationCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(calibrateSpO2(c.averaged, c.sensor), c.calibrated, c.tolerance);
  }
}

TEST(SpO2Calibration, OldCurveHasAFloorOf3) {
  // 26.51 x ln(95) - 21.842 and 26.51 x ln(3) - 21.842.
  EXPECT_NEAR(oldCalibration(95.0f), 98.8813f, 1e-4);
  EXPECT_NEAR(oldCalibration(3.0f), 7.2822f, 1e-4);
  EXPECT_EQ(oldCalibration(2.99f), 3.0f);
  EXPECT_EQ(oldCalibration(-1.0f), 3.0f);
}

TEST(PulseDistentionFormula, WorkedValueAndRefusals) {
  // -ln(0.99) x 10000 / ((0.05 x 0.24 + 0.3 x 0.95) x 2.326) = 145.48 micrometres.
  EXPECT_NEAR(*pulseDistention(0.99f, 95.0f, 0.24f, 0.3f), 145.48f, 0.01f);
  // At 70 % the infrared coefficients weigh 0.3 and 0.7: -ln(0.98) x 10000 / (0.282 x 2.326) = 308.00.
  EXPECT_NEAR(*pulseDistention(0.98f, 70.0f, 0.24f, 0.3f), 308.00f, 0.01f);
  EXPECT_FALSE(pulseDistention(0.0f, 95.0f, 0.24f, 0.3f).has_value());
  EXPECT_FALSE(pulseDistention(-0.5f, 95.0f, 0.24f, 0.3f).has_value());
  EXPECT_FALSE(pulseDistention(0.99f, 95.0f, 0.0f, 0.0f).has_value());  // zero denominator
}

}  // namespace
}  // namespace vantrel::dsp
