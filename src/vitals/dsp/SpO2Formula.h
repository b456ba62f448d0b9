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

// 100 x (RedEHb - R x IREHb) / (R x (IREHbO2 - IREHb) + RedEHb - RedEHbO2), in %, unclamped.
// Nothing when the denominator is 0 or the result is not finite.
std::optional<float> spo2FromRatio(float R, const ExtinctionCoefficients& k);

}  // namespace vantrel::dsp
