#pragma once
// The subjects the program's design can measure: the breath bands it gives each state against
// the heart rate, and the pulse-distention floors below which it calls the signal lost. A
// subject outside one of them cannot read right whatever the program does, so a miss there is
// told apart from a fault.
#include <algorithm>
#include <string>
#include <vector>

namespace vantrel::bench {

struct EnvelopeSubject {
  double heartRate = 0, breathRate = 0;
  double pulseDistention = 0, breathDistention = 0;  // micrometres, as the sensor sees them
  bool awake = false;
  bool limb = false;  // thigh, paw or foot sensor
  int step = 1;       // the transimpedance step the program ended on (1 to 5)
};

inline bool limbSensor(const std::string& sensor) {
  return sensor == "thigh" || sensor == "paw" || sensor == "foot" || sensor == "mri-thigh" || sensor == "mri-foot";
}

// The rules the subject falls outside, each named; none inside the envelope.
inline std::vector<std::string> outsideEnvelope(const EnvelopeSubject& s) {
  std::vector<std::string> out;
  const double hr = s.heartRate, br = s.breathRate;
  // The error code's breath rules: a breath rate of 25 or less, or a sixteenth of the heart rate.
  if (br <= 25) out.push_back("BR<=25");
  if (hr / 16 >= br) out.push_back("BR<=HR/16");
  if (s.awake) {
    // Awake, the breath is sought between a fifth and a half of the heart rate.
    if (hr / 5 >= br) out.push_back("awake BR<=HR/5");
    if (br >= hr / 2) out.push_back("awake BR>=HR/2");
  } else {
    // Anesthetized, the breath band ends a quarter below the heart's peak; a slow breath with a
    // small distention reads as lost.
    if (br >= 0.75 * hr) out.push_back("BR>=0.75HR");
    const double smaller = std::min(s.pulseDistention, s.breathDistention);
    const bool top = s.step >= 5;
    if (hr / 6 >= br && smaller < (top ? 7.5 : 5)) out.push_back("BR<=HR/6 small distention");
    if (hr / 12 >= br && smaller < (top ? 15 : 7.5)) out.push_back("BR<=HR/12 small distention");
  }
  // The lost-signal floors of the pulse distention, higher at the top transimpedance step.
  const double pd = s.pulseDistention;
  if (s.limb ? (s.step >= 5 ? pd < 15 : pd <= 5) : (s.step >= 5 ? pd < 60 : pd <= 40))
    out.push_back(s.limb ? (s.step >= 5 ? "PD<15 limb step 5" : "PD<=5 limb") : (s.step >= 5 ? "PD<60 step 5" : "PD<=40"));
  return out;
}

}  // namespace vantrel::bench
