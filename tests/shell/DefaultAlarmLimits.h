#pragma once
// The alarm limits the start-up puts in force when there is no usable presets file.
#include "state/Globals.h"

namespace vantrel::test {

inline AlarmLimits defaultAlarmLimits() {
  AlarmLimits L;
  L.PDLowLimit = 10;
  L.HRLowLimit = 120;
  L.SpO2LowLimit = 70;
  L.BRLowLimit = 40;
  L.TempLowLimit = 32;  // the Celsius fields shown, not 80 and 120
  L.PDHighLimit = 800;
  L.HRHighLimit = 900;
  L.SpO2HighLimit = 100;
  L.BRHighLimit = 450;
  L.TempHighLimit = 43;
  L.DeepDistentionRatio = 1.0f;
  L.LightDistentionRatio = 0.2f;
  L.DeepRateRatio = 1.0f / 7.5f;
  L.LightRateRatio = 1.0f / 3.5f;
  return L;
}

}  // namespace vantrel::test
