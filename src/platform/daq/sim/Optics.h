#pragma once
// The physics of the measurement unit that the simulated oximeter board stands for: what the
// LEDs' light does in blood, what a calibrated sensor's reading means, and the transfer of the
// front end's amplifiers and of the temperature probe. Each function states which property of
// the hardware it represents; none of them is the program's own computation.
#include <array>
#include <cstdint>
#include <string_view>

namespace daq::sim {

// Sensor families by their calibration: each family's optical ratio relates to arterial
// saturation by its own curve.
enum class SensorFamily : uint8_t { SmallCollar, SmallThroat, RatCollar, RatThroat, Thigh, Paw, Foot };

// Extinction coefficients of deoxygenated and oxygenated haemoglobin at the unit's red and
// infrared LEDs (relative units), and the absorbance one micrometre of blood path adds per unit
// of extinction.
inline constexpr double kRedHb = 0.81, kRedHbO2 = 0.09, kIrHb = 0.24, kIrHbO2 = 0.3;
inline constexpr double kAbsorbancePerMicrometre = 2.326 / 10000.0;

// Extinction of arterial blood of saturation `sat` (0 to 1) at each LED.
double redExtinction(double sat);
double irExtinction(double sat);

// A calibrated sensor's optics: the ideal two-wavelength Beer-Lambert saturation that the
// sensor's red/infrared absorbance ratio corresponds to is its "apparent" saturation (percent).
// Tissue scattering and the LEDs' spectra make it differ from the true arterial saturation; the
// family's calibration curve is the map from apparent to true saturation.
double calibratedSaturation(SensorFamily family, double apparentPercent);
// The inverse: the apparent saturation a subject of true saturation `spo2` shows on the sensor.
// Blood cannot look more saturated than fully oxygenated haemoglobin, so the apparent
// saturation stops at 100 %; true saturations the curve reaches only beyond that point (see
// highestSaturation) get that limit, and the red pulse keeps the size of fully oxygenated blood.
double apparentSaturation(SensorFamily family, double spo2Percent);
// The red/infrared absorbance ratio of the pulse for a subject of saturation `spo2`.
double opticalRatio(SensorFamily family, double spo2Percent);
// The highest true saturation the family's sensor can show: its curve at 100 % apparent.
double highestSaturation(SensorFamily family);

// Modelled response of the front end's AC coupling at `hz`: 0 at DC, towards 1 above ~15 Hz
// (it dips slightly below 0 under 0.17 Hz; its magnitude is what the coupling passes).
double acCouplingResponse(double hz);

// Transimpedance stage: a base feedback resistor (step 5) with four switchable resistors in
// parallel (steps 1 to 4, one switch each, `stepMask` bit 0 = step 1). The amplifier's input
// offset appears at the DC output scaled by the feedback resistance, so it follows the gain.
double transimpedanceGain(uint8_t stepMask);     // relative to step 1 alone
double transimpedanceOffset(uint8_t stepMask);   // volts subtracted from the DC output
inline constexpr double kTransimpedanceRail = 5.0;  // output saturation, volts

// The unit's AC amplifier gains, index = 7 - gain code (code 7 the lowest gain).
struct UnitGains {
  std::array<float, 8> red;
  std::array<float, 8> ir;
};
UnitGains defaultUnitGains();

// Temperature probe: thermistor divider read by a 12-bit converter. The probe's curve is
// tF = 0.001831 t1^2 + 0.67053 t1 + 14.022 with t1 = 42.649 ln(count) - 231.42; this returns the
// count (0 to 4095) the converter gives at `celsius`.
int32_t temperatureCount(double celsius);

}  // namespace daq::sim
