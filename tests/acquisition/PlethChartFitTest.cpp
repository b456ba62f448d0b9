// The live pleth chart's fit to each beat window: bounds around the samples, points across the plot.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "acquisition/PlethChartFit.h"

namespace vantrel {
namespace {

core::Matrix<float> window(std::vector<float> row0, std::vector<float> row1) {
  core::Matrix<float> m(2, int32_t(row0.size()));
  for (size_t i = 0; i < row0.size(); ++i) {
    m(0, int32_t(i)) = row0[i];
    m(1, int32_t(i)) = row1[i];
  }
  return m;
}

TEST(PlethChartFit, BoundsAndSpacingForEachKindOfWindow) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    core::Matrix<float> w;
    int32_t width;
    double yMin, yMax, xSpacing;
  } cases[] = {
      // 0.02 V span over both rows: a margin of 0.002 V.
      {"AC swing", window({-0.01f, 0.005f, 0.01f}, {0, 0, 0}), 461, -0.012, 0.012, 230.5},
      {"gap skipped", window({nan, 0.3f, 0.5f, 0.1f, 0.2f}, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}), 100, 0.06, 0.54, 25},
      {"flat at 0.5 V", window({0.5f, 0.5f}, {0.5f, 0.5f}), 10, 0.499, 0.501, 10},
      {"no finite sample", window({nan}, {nan}), 10, -0.001, 0.001, 1},
  };
  for (const auto& c : cases) {
    const PlethFit fit = fitPlethWindow(c.w, c.width);
    EXPECT_NEAR(fit.yMin, c.yMin, 1e-6) << c.name;
    EXPECT_NEAR(fit.yMax, c.yMax, 1e-6) << c.name;
    EXPECT_DOUBLE_EQ(fit.xSpacing, c.xSpacing) << c.name;
  }
}

}  // namespace
}  // namespace vantrel
