/*
 * Turns the logarithm of a light ratio into a distance through a saturation-weighted extinction,
 * giving no value where the quotient is undefined.
 */
#include "vitals/dsp/PulseDistention.h"

#include <cmath>

namespace vantrel::dsp {

std::optional<float> pulseDistention(float lightRatio, float spo2, float IREHb, float IREHbO2) {
  // Written as a negation so that a NaN ratio is rejected too.
  if (!(lightRatio > 0)) return std::nullopt;
  const double saturated = double(spo2) / 100.0;
  const double denominator = ((1.0 - saturated) * double(IREHb) + double(IREHbO2) * saturated) * 2.326;
  if (denominator == 0) return std::nullopt;
  const float pd = float(-std::log(double(lightRatio)) * 10000.0 / denominator);
  if (!std::isfinite(pd)) return std::nullopt;
  return pd;
}

}  // namespace vantrel::dsp
