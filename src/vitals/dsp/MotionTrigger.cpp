/*
 * Looks up a slider step's factor, and scales a cubically corrected heart rate by such a factor
 * into a position on the motion spectra's bins.
 */
#include "vitals/dsp/MotionTrigger.h"

#include <array>

#include "platform/vbrt/Round.h"

namespace vantrel::dsp {

namespace {
struct Row {
  float slider;
  std::string_view caption;
  float mouse, rat;
};
constexpr std::array<Row, 5> kRows = {{{5, "Most", 1.5f, 1.8f},
                                       {4, "More", 1.25f, 1.65f},
                                       {3, "Normal", 1.0f, 1.5f},
                                       {2, "Less", 0.75f, 1.35f},
                                       {1, "Least", 0.5f, 1.2f}}};
}  // namespace

Sensitivity motionSensitivity(float sliderValue, bool ratSensor) {
  Sensitivity s;
  for (const Row& r : kRows) {
    // The match is exact: 2.5 fits no row and leaves the factor 0.
    if (sliderValue == r.slider) {
      s.factor = ratSensor ? r.rat : r.mouse;
      s.caption = r.caption;
    }
  }
  return s;
}

std::optional<float> motionTriggerPoint(float averagePulse, float factor) {
  // At 500 the cubic term takes off 34.25, leaving 465.75; over 35.15625 per bin with factor 1
  // that gives about 13.25 bins.
  const float h = float(averagePulse - 2.74e-7 * double(averagePulse) * averagePulse * averagePulse);
  if (averagePulse < kMotionMinimumHeartRate) return std::nullopt;
  return float(h / kMotionBinPerMinute * factor);
}

int32_t breathBin(float breathRate) { return int32_t(vbrt::roundHalfEven(breathRate / kMotionBinPerMinute)); }

}  // namespace vantrel::dsp
