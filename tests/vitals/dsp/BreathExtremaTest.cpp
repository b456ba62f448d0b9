// The breath detector's extremum tables and their pruning to a minimum spacing.
#include <gtest/gtest.h>

#include <vector>

#include "vitals/dsp/BreathExtrema.h"

namespace vantrel::dsp {
namespace {

constexpr int32_t kN = 1023;

struct Tables {
  std::vector<double> peaks = std::vector<double>(size_t(kN + 1) * 3, 9.0);
  std::vector<double> valleys = std::vector<double>(size_t(kN + 1) * 3, 9.0);
  double value(const std::vector<double>& t, size_t row) const { return t[row * 3]; }
  double position(const std::vector<double>& t, size_t row) const { return t[row * 3 + 1]; }
  double level(const std::vector<double>& t, size_t row) const { return t[row * 3 + 2]; }
};

// A flat series with bumps at the given positions: positive bumps peaks, negative valleys.
std::vector<double> bumps(std::initializer_list<std::pair<int32_t, double>> at) {
  std::vector<double> s(kN + 2, 0.0);
  for (auto [i, v] : at) s[size_t(i)] = v;
  return s;
}

TEST(BreathExtrema, StrictExtremaFillTheTablesInPositionOrderWithTheirDCLevel) {
  std::vector<float> dc(kN + 2);
  for (size_t i = 0; i < dc.size(); ++i) dc[i] = 2.0f + float(i) / 1000.0f;
  auto s = bumps({{100, 0.5}, {300, -0.4}, {500, 0.7}, {501, 0.7}});  // a plateau is no strict maximum
  s[1023] = 1.0;                                                       // the last position cannot be one
  Tables t;
  fillExtremumTables(s, dc, kN, t.peaks, t.valleys);
  EXPECT_EQ(t.value(t.peaks, 0), 0.5);
  EXPECT_EQ(t.position(t.peaks, 0), 100);
  EXPECT_FLOAT_EQ(t.level(t.peaks, 0), 2.1f);
  EXPECT_EQ(t.value(t.peaks, 1), 0.0);
  EXPECT_EQ(t.position(t.peaks, 1), 0.0);
  EXPECT_EQ(t.value(t.valleys, 0), -0.4);
  EXPECT_EQ(t.position(t.valleys, 0), 300);
  EXPECT_EQ(t.value(t.valleys, 1), 0.0);
  EXPECT_EQ(t.level(t.valleys, 1023), 0.0);
}

struct PruneCase {
  const char* name;
  double first, second;  // two peaks 20 samples apart
  double keptFirst, keptSecond;
};

TEST(BreathExtrema, OfTwoPeaksCloserThanTheSpacingTheSmallerGoesAndOnATieTheLater) {
  const PruneCase cases[] = {{"second larger", 0.3, 0.5, 0.0, 0.5},
                             {"first larger", 0.5, 0.3, 0.5, 0.0},
                             {"equal", 0.4, 0.4, 0.4, 0.0}};
  std::vector<float> dc(kN + 2, 2.0f);
  for (const auto& c : cases) {
    Tables t;
    fillExtremumTables(bumps({{200, c.first}, {220, c.second}, {400, 0.2}}), dc, kN, t.peaks, t.valleys);
    pruneExtrema(t.peaks, kN, 59, true);
    EXPECT_EQ(t.value(t.peaks, 0), c.keptFirst) << c.name;
    EXPECT_EQ(t.value(t.peaks, 1), c.keptSecond) << c.name;
    EXPECT_EQ(t.value(t.peaks, 2), 0.2) << c.name;  // 180 samples on: kept
    EXPECT_EQ(t.position(t.peaks, 1), 220) << c.name;
  }
}

TEST(BreathExtrema, TheLastExtremumMeetsAnEmptyRow) {
  std::vector<float> dc(kN + 2, 2.0f);
  // Over a baseline of -1 the last peak lies below 0; over +1 the last valley above 0. Each
  // loses against the empty row after it, whatever the spacing.
  std::vector<double> low(kN + 2, -1.0), high(kN + 2, 1.0);
  low[100] = 0.5;
  low[600] = -0.1;
  high[300] = -0.4;
  high[800] = 0.1;
  Tables t, u;
  fillExtremumTables(low, dc, kN, t.peaks, t.valleys);
  fillExtremumTables(high, dc, kN, u.peaks, u.valleys);
  ASSERT_EQ(t.position(t.peaks, 1), 600);
  ASSERT_EQ(u.position(u.valleys, 1), 800);
  pruneExtrema(t.peaks, kN, 59, true);
  pruneExtrema(u.valleys, kN, 59, false);
  EXPECT_EQ(t.value(t.peaks, 0), 0.5);
  EXPECT_EQ(t.value(t.peaks, 1), 0.0);
  EXPECT_EQ(u.value(u.valleys, 0), -0.4);
  EXPECT_EQ(u.value(u.valleys, 1), 0.0);
}

}  // namespace
}  // namespace vantrel::dsp
