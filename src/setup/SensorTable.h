#pragma once
// The nineteen sensor buttons of the sensor choice: which sensor each names, its kind, and
// where the set-up goes after it; and the sensor parameters by kind and measurement mode.
#include <array>
#include <cstdint>

#include "state/Enumerations.h"

namespace vantrel {

// Collar and throat sensors, or limb sensors (thigh, paw, foot, and the MRI clips).
enum class SensorKind { CollarOrThroat, Limb };

// After the sensor: a frame of the weight check (3 to 8), or straight to monitoring.
inline constexpr int16_t kStraightToMonitoring = 0;

struct SensorButtonRow {
  int16_t command;  // the button's number: Command<n> of the sensor window
  SensorType flag;
  SensorKind kind;
  int16_t next;     // weight-check frame, or kStraightToMonitoring
};

// In the order the five class frames show them, top to bottom.
const std::array<SensorButtonRow, 19>& sensorButtonRows();
// The row of button Command<n>; nullptr for a number that is not a sensor button.
const SensorButtonRow* sensorButtonRow(int16_t command);

struct SensorParameters {
  bool BreathDistentionEnabled;
  float MinRedDCMean;   // V
  float MaxBreathRate;  // per minute
  bool ActivityMode;
};

SensorParameters sensorParameters(SensorKind kind, bool awake);

}  // namespace vantrel
