#pragma once
// The live pleth charts get a whole beat window of AC samples in volts at each result step; their
// own bounds (0 to 10, one pixel a point) would show it as a flat stub in a corner. Each window
// is fitted to the chart: its samples' range with a margin, its points across the plot's width.
#include <cstdint>

#include "platform/core/Value.h"
#include "platform/instruments/CStripChart.h"

namespace vantrel {

struct PlethFit {
  double yMin, yMax, xSpacing;
};

// The finite samples of `window` (every row) between a tenth of their span below and above;
// a flat or empty window is centred in a range of ±kPlethMinHalfSpan. `plotWidth` in pixels.
PlethFit fitPlethWindow(const core::Matrix<float>& window, int32_t plotWidth);
inline constexpr double kPlethMinHalfSpan = 0.001;

// Sets the chart's bounds and point spacing for `window` (the chart's width from its design).
void fitPlethChart(instruments::CStripChart& chart, const core::Matrix<float>& window);

}  // namespace vantrel
