/*
 * Folds marker counts into 0 to 50 and scales values to output volts.
 */
#include "acquisition/VitalSignLevels.h"

#include "platform/vbrt/Round.h"

namespace vantrel {

float foldedFileMarker(float fileMarkerCount) {
  if (fileMarkerCount <= 50) return fileMarkerCount;
  // Ties round to even: 100 gives 1.5, so 2 wraps and 0; 150 gives 2.5, also 2 wraps, so 50.
  const double wraps = vbrt::roundHalfEven(double(fileMarkerCount) / 50.0 - 0.5);
  return float(double(fileMarkerCount) - 50.0 * wraps);
}

float vitalSignLevel(float value, double fullScale) {
  const float factor = float(5.0 / fullScale);
  return value * factor;
}

}  // namespace vantrel
