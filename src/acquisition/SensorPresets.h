#pragma once
// What Start/Reset gives the light path for the attached sensor: gain switches, the AC limit of
// the gain-code loops, goal maxima, LED drives and DC goals. Each monitoring window has its own
// table; red and infrared carry the same gain code, goal maximum and goal.
#include <array>
#include <cstdint>

#include "state/Enumerations.h"

namespace vantrel {

struct SensorPreset {
  bool (*applies)(const SensorTypeFlags&);
  std::array<bool, 3> gainBits;  // bit 0, 1, 2 of the gain code, on both channels
  int32_t acUpperLimit;
  float goalMax;                 // V
  double redDrive, irDrive;      // V; the sliders take the nearest single-precision value
  float goal;                    // V
};

inline constexpr float kPresetGoalTolerance = 0.5f;  // V, every row

// In the order the flags are tested.
using SensorPresetTable = std::array<SensorPreset, 6>;
const SensorPresetTable& monitoringPresets();  // "Monitor Subject"
const SensorPresetTable& compactPresets();     // "Basic Monitoring"

}  // namespace vantrel
