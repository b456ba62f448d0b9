#pragma once
// Pulse distention in micrometres from the infrared beat's light ratio Imin / Imax and the
// SpO2 that weights the two infrared extinction coefficients; the breath distention is the same
// formula on the ratio of the breath's swing.
#include <optional>

namespace vantrel::dsp {

inline constexpr float kMaxPulseDistention = 1600;

// (-ln(ratio) x 10000) / (((1 - S / 100) x IREHb + IREHbO2 x S / 100) x 2.326), unclamped.
// Nothing for a ratio not above 0, a zero denominator or a result that is not finite.
std::optional<float> pulseDistention(float lightRatio, float spo2, float IREHb, float IREHbO2);

}  // namespace vantrel::dsp
