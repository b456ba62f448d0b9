#pragma once
// The texts of the result and cursor readouts: distentions and SpO2 with one decimal, rates
// rounded to whole numbers (halves to the even neighbour), each with its unit.
#include <string>

#include "platform/vbrt/NumberFormat.h"

namespace vantrel::readout {

inline std::string distention(float um) { return vbrt::formatFixed(um, 1) + " um"; }
inline std::string spo2(float percent) { return vbrt::formatFixed(percent, 1) + " %"; }
inline std::string heartRate(float bpm) { return vbrt::formatFixed(bpm, 0) + " bpm"; }
inline std::string breathRate(float brpm) { return vbrt::formatFixed(brpm, 0) + " brpm"; }

}  // namespace vantrel::readout
