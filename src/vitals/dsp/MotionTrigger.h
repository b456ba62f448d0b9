#pragma once
// The motion detector's decision numbers: the sensitivity factor of the operator's slider and
// the trigger point a frequency centroid must fall to for motion, from the heart rate.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel::dsp {

// Width of a bin of the 512-point motion spectra, per minute.
inline constexpr double kMotionBinPerMinute = 300.0 / 512.0 * 60.0;
// Below this heart rate no motion is reported.
inline constexpr float kMotionMinimumHeartRate = 250.0f;

struct Sensitivity {
  float factor = 0;
  std::string_view caption;  // empty for a slider value that is none of 1 to 5
};
// The rat sensors take the higher factors.
Sensitivity motionSensitivity(float sliderValue, bool ratSensor);

// The trigger point in bins, or nothing below the minimum heart rate.
std::optional<float> motionTriggerPoint(float averagePulse, float factor);

// The bin of a breath rate (per minute) on the motion spectra, halves to even.
int32_t breathBin(float breathRate);

}  // namespace vantrel::dsp
