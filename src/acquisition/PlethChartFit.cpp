/*
 * Scans a window for its finite range, derives vertical bounds and point spacing from it, and only
 * then touches the chart.
 */
#include "acquisition/PlethChartFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "state/WindowDesign.h"

namespace vantrel {

PlethFit fitPlethWindow(const core::Matrix<float>& window, int32_t plotWidth) {
  // Starts inverted, so a window without finite samples leaves hi below lo.
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  for (float v : window.data)
    if (std::isfinite(v)) {
      lo = std::min(lo, double(v));
      hi = std::max(hi, double(v));
    }
  PlethFit fit{};
  // An empty window gives minus infinity here and so takes this branch, with mid 0.
  if (!(hi - lo > 2 * kPlethMinHalfSpan)) {
    const double mid = hi >= lo ? (lo + hi) / 2 : 0.0;
    fit.yMin = mid - kPlethMinHalfSpan;
    fit.yMax = mid + kPlethMinHalfSpan;
  } else {
    const double margin = (hi - lo) / 10;
    fit.yMin = lo - margin;
    fit.yMax = hi + margin;
  }
  // Points have one gap fewer than their count: 201 points over 400 pixels give 2.0, while a
  // single point would divide by zero.
  fit.xSpacing = window.cols > 1 && plotWidth > 1 ? double(plotWidth) / double(window.cols - 1) : 1.0;
  return fit;
}

void fitPlethChart(instruments::CStripChart& chart, const core::Matrix<float>& window) {
  // The width is in twips; the plot lies 2 pixels inside the control, the last point on its
  // last pixel.
  const PlethFit fit = fitPlethWindow(window, chart.width() / design::px(1) - 5);
  chart.setYMin(fit.yMin);
  chart.setYMax(fit.yMax);
  chart.setXSpacing(fit.xSpacing);
}

}  // namespace vantrel
