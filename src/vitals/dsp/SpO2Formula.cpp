/*
 * Stateless arithmetic turning a light ratio into percent saturation.
 */
#include "vitals/dsp/SpO2Formula.h"

#include <cmath>

namespace vantrel::dsp {

std::optional<float> spo2FromRatio(float R, const ExtinctionCoefficients& k) {
  const float numerator = k.RedEHb - R * k.IREHb;
  const float denominator = R * (k.IREHbO2 - k.IREHb) + (k.RedEHb - k.RedEHbO2);
  if (denominator == 0 || !std::isfinite(denominator)) return std::nullopt;
  // With kFixedExtinction, R = 0.5 gives 0.69 / 0.75, about 92 %.
  const float spo2 = numerator / denominator * 100.0f;
  // A tiny nonzero denominator can still overflow the quotient.
  if (!std::isfinite(spo2)) return std::nullopt;
  return spo2;
}

}  // namespace vantrel::dsp
