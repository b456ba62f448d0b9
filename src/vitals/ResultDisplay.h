#pragma once
// The looks the alarm evaluation gives each quantity group on the monitoring windows, and the
// temperature readout's.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel {

class System;

enum class AlarmGroup { Distention, HeartRate, SpO2, BreathRate };

// Unit label, flag trace, compact readout, scope caption and colours back to normal.
void showGroupNormal(System& sys, AlarmGroup group);
// The same controls in light yellow and red, the scope captioned `caption`.
void showGroupRaised(System& sys, AlarmGroup group, std::string_view caption);
// No block arrives any more: every readout of both monitoring windows and of the current
// subject's summary row is greyed as an invalid value, keeping its last text, until a result
// step colours it again.
void showReadoutsUnmeasured(System& sys);
// The temperature window's reading: white, or light yellow while raised.
void showTemperatureReadout(System& sys, bool raised);

// The span of one result step, 1.2 heart periods, in seconds at `rate` beats per minute.
float resultStepSeconds(float rate);

// The seconds a result step adds to the current subject's dwell during an auto cycle, or
// nothing when the step does not count. `timeOutTimer` is the summary's "Time Out Timer" box
// (0 clear, 1 ticked); `beatWindowCount` the samples of the step's beat window.
std::optional<float> autoCycleDwellSeconds(float averagePulse, int16_t timeOutTimer, int32_t beatWindowCount);

}  // namespace vantrel
