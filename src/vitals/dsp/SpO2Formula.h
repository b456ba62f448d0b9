#pragma once
// Oxygen saturation from the ratio of the red and infrared log light ratios and the four
// extinction coefficients in force.
#include <optional>

namespace vantrel::dsp {

struct ExtinctionCoefficients {
  float RedEHb = 0;
  float RedEHbO2 = 0;
  float IREHb = 0;
  float IREHbO2 = 0;
};

// The coefficients the system uses at every wavelength.
inline constexpr ExtinctionCoefficients kFixedExtinction{0.81f, 0.09f, 0.24f, 0.3f};

// 100 x (RedEHb - R x IREHb) / (R x (IREHbO2 - IREHb) + RedEHb - RedEHbO2), in %, unclamped;
// of the beat and of the window alike. Nothing when the denominator is 0 or not finite (an
// overflowing denominator would otherwise pass as 0 %), or the result is not finite.
std::optional<float> spo2FromRatio(float R, const ExtinctionCoefficients& k);

}  // namespace vantrel::dsp
