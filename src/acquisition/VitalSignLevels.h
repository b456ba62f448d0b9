#pragma once
// The arithmetic of the trend records and of the vital-sign outputs on the analog-output board.
#include <cstdint>

namespace vantrel {

// The file-marker column of a trend record: the count itself up to 50, above 50 folded back
// into 0 to 50 (51 -> 1, 75 -> 25, 100 -> 0, 150 -> 50).
float foldedFileMarker(float fileMarkerCount);

// The output level of a value on a 0 to 5 V output of the given full scale: the factor
// 5 / full scale is rounded to single precision before it multiplies the value.
float vitalSignLevel(float value, double fullScale);

// What the board is given: a level above 5 V is written as 5 V; there is no lower limit.
inline float clippedLevel(float volts) { return volts > 5.0f ? 5.0f : volts; }

}  // namespace vantrel
