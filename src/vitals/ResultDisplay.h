#pragma once
// The looks the alarm evaluation gives each quantity group on the monitoring windows, and the
// temperature readout's.
#include <string_view>

namespace vantrel {

class System;

enum class AlarmGroup { Distention, HeartRate, SpO2, BreathRate };

// Unit label, flag trace, compact readout, scope caption and colours back to normal.
void showGroupNormal(System& sys, AlarmGroup group);
// The same controls in light yellow and red, the scope captioned `caption`.
void showGroupRaised(System& sys, AlarmGroup group, std::string_view caption);
// The temperature window's reading: white, or light yellow while raised.
void showTemperatureReadout(System& sys, bool raised);

}  // namespace vantrel
