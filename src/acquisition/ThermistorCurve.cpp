/*
 * Turns a converter count into degrees F by a logarithm and a quadratic, then applies the probe's
 * offset, the unit and the plausible band.
 */
#include "acquisition/ThermistorCurve.h"

#include <cmath>

namespace vantrel {

float thermistorFahrenheit(int16_t count) {
  // The logarithm has no finite value at or below 0. Without an offset, 0 degrees F is about -17.8
  // degrees C, outside both bands.
  if (count <= 0) return 0.0f;
  const float t1 = float(42.649 * std::log(double(count)) - 231.42);
  const float t2 = float(0.001831 * double(t1) * double(t1) + 0.67053 * double(t1) + 10.862);
  return float(double(t2) + 3.16);
}

TemperatureReading temperatureFromCount(int16_t count, int16_t subject, const std::array<float, 8>& offsetsC,
                                        bool fahrenheit) {
  TemperatureReading r;
  r.curveFahrenheit = thermistorFahrenheit(count);
  float celsius = (r.curveFahrenheit - 32.0f) * 5.0f / 9.0f;
  if (subject >= 1 && subject <= 8) celsius += offsetsC[size_t(subject - 1)];
  // The offset is added in degrees C, so both units pass through this Fahrenheit value: 37 becomes
  // 98.6, then 37 again for Celsius.
  const float tF = float(9.0 / 5.0 * double(celsius) + 32.0);
  if (fahrenheit) {
    r.value = tF;
    r.plausible = r.value >= 40.0f && r.value <= 120.0f;
  } else {
    r.value = (tF - 32.0f) * 5.0f / 9.0f;
    r.plausible = r.value >= 15.0f && r.value <= 49.0f;
  }
  if (!r.plausible) r.value = 0;
  return r;
}

}  // namespace vantrel
