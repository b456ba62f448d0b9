// The breath detector's extremum tables and their pruning to a minimum spacing.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/outside/SortX.h"
#include "vitals/dsp/BreathExtrema.h"

namespace vantrel::dsp {
namespace {

// Extremum tables are built, thinned out and sorted here. A series and its DC track go through
// fillExtremumTables, which writes a row of three doubles for an extremum it finds and zeros the
// rows it does not need. pruneExtrema then sets the value of a losing row to 0, and
// sortExtremumTable orders the rows by working on the filled ones alone. The stages share one
// layout, filled rows first and zero rows after them, so a table has to be filled before it is
// pruned.
constexpr int32_t kN = 1023;

struct Tables {
  // The 9.0 stands for stale content: a row the fill neither writes nor clears would still show
  // it, so the checks for 0 below prove the clearing.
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
  // The level rises by 0.001 per sample, so a row's third column tells which sample it was read
  // from: position 100 gives 2.0 + 0.1 = 2.1.
  for (size_t i = 0; i < dc.size(); ++i) dc[i] = 2.0f + float(i) / 1000.0f;
  auto s = bumps({{100, 0.5}, {300, -0.4}, {500, 0.7}, {501, 0.7}});  // a plateau is no strict maximum
  // The series runs on to index 1024, which is 0, so this value does exceed both neighbours and
  // only the end of the scan keeps it out.
  s[1023] = 1.0;                                                       // the last position cannot be one
  Tables t;
  fillExtremumTables(s, dc, kN, t.peaks, t.valleys);
  EXPECT_EQ(t.value(t.peaks, 0), 0.5);
  EXPECT_EQ(t.position(t.peaks, 0), 100);
  EXPECT_FLOAT_EQ(t.level(t.peaks, 0), 2.1f);
  // An empty second row shows that neither the plateau at 500 and 501 nor the value at 1023 was
  // taken.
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
    // The first two peaks are 20 apart, under the spacing of 59, so one of them has to go.
    pruneExtrema(t.peaks, kN, 59, true);
    EXPECT_EQ(t.value(t.peaks, 0), c.keptFirst) << c.name;
    EXPECT_EQ(t.value(t.peaks, 1), c.keptSecond) << c.name;
    EXPECT_EQ(t.value(t.peaks, 2), 0.2) << c.name;  // 180 samples on: kept
    // Pruning clears only the value. The row keeps its place and its position, so a pruned row is
    // not the same as an empty one.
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
  // With false the comparison is reversed for valleys: the higher value loses, so 0.1 gives way to
  // the 0 of the empty row.
  pruneExtrema(u.valleys, kN, 59, false);
  EXPECT_EQ(t.value(t.peaks, 0), 0.5);
  EXPECT_EQ(t.value(t.peaks, 1), 0.0);
  EXPECT_EQ(u.value(u.valleys, 0), -0.4);
  EXPECT_EQ(u.value(u.valleys, 1), 0.0);
}

// Filled rows as (value, position, DC level); the rest of the table stays all zero.
struct SortCase {
  const char* name;
  int32_t n;
  std::vector<double> values;  // one filled row each, at positions 1, 2, ...
};

TEST(BreathExtrema, SortingOnlyTheFilledRowsLeavesTheTableAsTheFullSortDoes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<SortCase> cases = {
      {"no extrema", kN, {}},
      {"one positive", kN, {0.25}},
      {"one negative", kN, {-0.25}},
      {"mixed signs", kN, {0.3, -0.2, 0.7, -0.9, 0.1}},
      {"pruned rows at 0 among them", kN, {0.3, 0.0, -0.2, 0.0, 0.7, -0.0}},
      {"ties keep their order", kN, {0.5, -0.5, 0.5, 0.0, -0.5, 0.5}},
      {"NaN after every number", kN, {nan, 0.4, -0.4, nan, 0.0}},
      {"all negative", kN, {-0.1, -0.3, -0.2}},
      {"one zero row left", 5, {0.2, -0.1, 0.0, 0.3, -0.4}},
      {"all rows filled", 5, {0.2, -0.1, 0.0, 0.3, -0.4, 0.2}},
  };
  // A realistic table: a few dozen extrema with negative values and pruned rows.
  SortCase many{"forty extrema", kN, {}};
  // Rows 3, 10, 17 and so on up to 38 are set to 0 as pruned ones, and row 0 is 0 as well because
  // sin(0) is.
  for (int32_t r = 0; r < 40; ++r) many.values.push_back(r % 7 == 3 ? 0.0 : std::sin(0.9 * r) * 0.5);
  cases.push_back(many);

  outside::SortX sorter;
  for (const SortCase& c : cases) {
    for (const int32_t order : {outside::SortX::kDescending, outside::SortX::kAscending}) {
      // n is the index of the last row, so n = 5 means six rows: five values leave one zero row
      // and six leave none.
      const size_t rows = size_t(c.n) + 1;
      std::vector<double> table(rows * 3, 0.0);
      for (size_t r = 0; r < c.values.size(); ++r) {
        table[r * 3] = c.values[r];
        // Positions 7, 14, 21 and so on differ in each filled row, so two rows with equal values
        // can be told apart and a change in their order shows up.
        table[r * 3 + 1] = double(r + 1) * 7;
        table[r * 3 + 2] = 2.0 + 0.01 * double(r);
      }
      std::vector<double> full = table;
      // The order is kept in the sorter, so it must be set before both sorts, which then run under
      // the same setting.
      sorter.setOrder(order);
      sorter.sortTable(0, 2, c.n, full.data());
      sortExtremumTable(sorter, table, c.n, int32_t(c.values.size()));
      // Comparing bits instead of values tells -0.0 from 0.0 and lets a NaN equal itself, which a
      // plain comparison of doubles would not.
      for (size_t i = 0; i < table.size(); ++i)
        ASSERT_EQ(std::bit_cast<uint64_t>(table[i]), std::bit_cast<uint64_t>(full[i]))
            << c.name << ", order " << order << ", row " << i / 3 << " column " << i % 3;
    }
  }
}

TEST(BreathExtrema, TheSortRejectsMoreFilledRowsThanTheTableHolds) {
  outside::SortX sorter;
  std::vector<double> table(6 * 3, 0.0);
  // Six rows cannot have seven filled ones.
  EXPECT_THROW(sortExtremumTable(sorter, table, 5, 7), std::invalid_argument);
  // Here the table itself is too short: n = 6 needs 7 x 3 = 21 doubles and there are 18, so the
  // call throws even with no filled row.
  EXPECT_THROW(sortExtremumTable(sorter, table, 6, 0), std::invalid_argument);
}

TEST(BreathExtrema, TheFillReportsTheRowsItFilled) {
  std::vector<float> dc(kN + 2, 2.0f);
  Tables t;
  const ExtremumCounts found =
      fillExtremumTables(bumps({{100, 0.5}, {300, -0.4}, {500, 0.7}, {700, -0.2}, {900, 0.1}}), dc, kN, t.peaks,
                         t.valleys);
  EXPECT_EQ(found.peaks, 3);
  EXPECT_EQ(found.valleys, 2);
  EXPECT_EQ(t.position(t.peaks, 2), 900);
  // The count is also the index of the first empty row, here row 3 after peaks in rows 0 to 2.
  EXPECT_EQ(t.position(t.peaks, 3), 0.0);
  EXPECT_EQ(t.position(t.valleys, 1), 700);
  EXPECT_EQ(t.position(t.valleys, 2), 0.0);
}

}  // namespace
}  // namespace vantrel::dsp
