#pragma once
// The probe temperature from a count of the 12-bit converter: the thermistor curve, the probe's
// offset, the unit, and the band of plausible readings.
#include <array>
#include <cstdint>

namespace vantrel {

// The curve alone, degrees F, each step held at single precision; 0 for a count of 0.
float thermistorFahrenheit(int16_t count);

struct TemperatureReading {
  float curveFahrenheit = 0;  // the curve's result before offset and unit
  float value = 0;            // in the selected unit; 0 when not plausible
  bool plausible = false;
};

// Probes 1 to 8 (subjects 1 to 8) carry an offset in degrees C; subjects 9 to 16 none. Plausible
// is 40 to 120 in degrees F, 15 to 49 in degrees C, both ends included.
TemperatureReading temperatureFromCount(int16_t count, int16_t subject, const std::array<float, 8>& offsetsC,
                                        bool fahrenheit);

}  // namespace vantrel
