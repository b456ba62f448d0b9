/*
 * Checks SortX's two sorts: sort() on a counted run of floats and sortTable() on rows of doubles
 * stored one after another. Both follow the direction last given to setOrder(), put NaN at the end
 * whichever direction is set, and leave data outside the given extent alone. Table rows move whole
 * and keep their original order when keys are equal. Expected results are written out by hand for
 * small inputs and come from the standard library's sorts for large ones; bad arguments must throw
 * without touching the data.
 */
#include "platform/outside/SortX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

constexpr int32_t kAsc = outside::SortX::kAscending;
constexpr int32_t kDesc = outside::SortX::kDescending;

TEST(SortX, SortsSinglesInTheOrderOfItsSetting) {
  struct Case {
    const char* name;
    int32_t order;
    std::vector<float> input, expected;
  };
  const Case cases[] = {
      {"spacings, zeros go last", kDesc, {0, 12, 0, 5, 12.5f, 0, 7}, {12.5f, 12, 7, 5, 0, 0, 0}},
      {"spacings ascending", kAsc, {0, 12, 0, 5, 12.5f, 0, 7}, {0, 0, 0, 5, 7, 12, 12.5f}},
      {"negatives descending", kDesc, {-1, 3, 0, -7.5f, 3}, {3, 3, 0, -1, -7.5f}},
      {"negatives ascending", kAsc, {-1, 3, 0, -7.5f, 3}, {-7.5f, -1, 0, 3, 3}},
      {"all zeros", kDesc, {0, 0, 0}, {0, 0, 0}},
      {"one element", kDesc, {4}, {4}},
      {"empty", kAsc, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new sorter per case keeps one case's order setting from reaching the next.
    outside::SortX sorter;
    sorter.setOrder(c.order);
    std::vector<float> data = c.input;
    // For the empty case the count is 0 and data() may be null, which sort() has to accept.
    sorter.sort(data.data(), static_cast<int32_t>(data.size()));
    EXPECT_EQ(data, c.expected);
  }
}

TEST(SortX, SortsOnlyTheCountedElements) {
  outside::SortX sorter;
  sorter.setOrder(kDesc);
  std::vector<float> data{1, 3, 2, 99, -5};
  // Only 1, 3, 2 are sorted; 99 would move to the front and reveal a sort that ran past the count.
  sorter.sort(data.data(), 3);
  EXPECT_EQ(data, (std::vector<float>{3, 2, 1, 99, -5}));
}

// The heart-rate vote: 1801 entries, most of them zero, the filled ones in front after a
// descending sort.
TEST(SortX, DescendingPutsEveryPositiveEntryBeforeTheZeros) {
  std::vector<float> data(1801, 0.0f);
  std::mt19937 gen(4);
  std::uniform_int_distribution<int> spacing(5, 60);
  std::uniform_int_distribution<size_t> where(0, data.size() - 1);
  // The same index can be drawn more than once, so there may be fewer than 300 filled entries.
  // That is why the positives are counted afterwards instead of assumed.
  for (int i = 0; i < 300; ++i) data[where(gen)] = static_cast<float>(spacing(gen));
  const auto positives = std::count_if(data.begin(), data.end(), [](float v) { return v > 0; });
  std::vector<float> expected = data;
  std::sort(expected.begin(), expected.end(), std::greater<float>());

  outside::SortX sorter;
  sorter.setOrder(kDesc);
  sorter.sort(data.data(), static_cast<int32_t>(data.size()));
  EXPECT_EQ(data, expected);
  EXPECT_TRUE(std::all_of(data.begin(), data.begin() + positives, [](float v) { return v > 0; }));
  EXPECT_TRUE(std::all_of(data.begin() + positives, data.end(), [](float v) { return v == 0; }));
}

TEST(SortX, NanGoesLastInEitherOrder) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int32_t order : {kAsc, kDesc}) {
    SCOPED_TRACE(order);
    outside::SortX sorter;
    sorter.setOrder(order);
    std::vector<float> data{2, nan, -1, nan, 5, 0};
    sorter.sort(data.data(), static_cast<int32_t>(data.size()));
    // Two of the six values are NaN, so the first four slots must hold the numbers in order. The
    // NaN slots are checked apart because a vector comparison with NaN in it fails.
    const std::vector<float> numbers(data.begin(), data.begin() + 4);
    EXPECT_EQ(numbers, order == kDesc ? (std::vector<float>{5, 2, 0, -1}) : (std::vector<float>{-1, 0, 2, 5}));
    EXPECT_TRUE(std::isnan(data[4]) && std::isnan(data[5]));
  }
}

// Rows of (value, position, DC level), as the breath detector fills them: extrema in
// position order, pruned ones with value 0, and empty rows of zeros up to row N.
using Row = std::vector<double>;
// Lays the rows end to end, so column c of row r sits at r * width + c, the layout sortTable()
// works on.
std::vector<double> flatten(const std::vector<Row>& rows) {
  std::vector<double> t;
  for (const Row& r : rows) t.insert(t.end(), r.begin(), r.end());
  return t;
}

TEST(SortX, SortsTableRowsByTheirValueCarryingTheOtherColumns) {
  const std::vector<Row> table{
      {0.8, 40, 1.1}, {0.0, 95, 1.2}, {1.3, 150, 1.3}, {0.8, 210, 1.4}, {-0.2, 260, 1.5}, {0, 0, 0}, {0, 0, 0}};
  struct Case {
    int32_t order;
    std::vector<Row> expected;
  };
  const Case cases[] = {
      // Equal values keep their table order: row 0 (position 40) before row 3 (position 210),
      // and the pruned row before the empty rows.
      {kDesc,
       {{1.3, 150, 1.3}, {0.8, 40, 1.1}, {0.8, 210, 1.4}, {0.0, 95, 1.2}, {0, 0, 0}, {0, 0, 0}, {-0.2, 260, 1.5}}},
      {kAsc,
       {{-0.2, 260, 1.5}, {0.0, 95, 1.2}, {0, 0, 0}, {0, 0, 0}, {0.8, 40, 1.1}, {0.8, 210, 1.4}, {1.3, 150, 1.3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    outside::SortX sorter;
    sorter.setOrder(c.order);
    std::vector<double> t = flatten(table);
    // sortTable() takes the index of the last row, not a row count: 7 rows give 6. The last
    // column, 2, is inclusive in the same way.
    const auto n = static_cast<int32_t>(table.size()) - 1;
    sorter.sortTable(0, 2, n, t.data());
    EXPECT_EQ(t, flatten(c.expected));
  }
}

// A detector-sized table, where only a few distinct values repeat: rows of equal value must
// come out in their original position order.
TEST(SortX, TableSortKeepsEqualValuesInRowOrder) {
  const int32_t n = 1023;
  std::vector<double> t(static_cast<size_t>(n + 1) * 3, 0.0);
  const double levels[] = {0.0, 0.4, -0.3, 0.9};
  for (int32_t r = 0; r <= n; ++r) {
    const auto i = static_cast<size_t>(r) * 3;
    // Successive rows cycle through indices 0, 3, 2, 1, so each level recurs every fourth row and
    // equal keys never start out adjacent.
    t[i] = levels[(r * 7) % 4];
    // The row number records the original position, and the third column is twice that, so a row
    // whose columns were separated can be recognised.
    t[i + 1] = r;
    t[i + 2] = 2.0 * r;
  }
  for (int32_t order : {kAsc, kDesc}) {
    SCOPED_TRACE(order);
    std::vector<double> sorted = t;
    outside::SortX sorter;
    sorter.setOrder(order);
    sorter.sortTable(0, 2, n, sorted.data());
    // Comparing neighbours is enough: if each adjacent pair is in order, the whole table is, and
    // positions rise strictly within each run of equal keys.
    for (size_t r = 0; r + 1 <= static_cast<size_t>(n); ++r) {
      const double* a = &sorted[r * 3];
      const double* b = &sorted[(r + 1) * 3];
      ASSERT_EQ(a[2], 2.0 * a[1]) << "row " << r << " lost its columns";
      if (a[0] == b[0]) {
        ASSERT_LT(a[1], b[1]) << "row " << r;
      } else {
        ASSERT_EQ(a[0] > b[0], order == kDesc) << "row " << r;
      }
    }
  }
}

TEST(SortX, TableSortUsesTheKeyColumnAndStaysInsideTheRows) {
  outside::SortX sorter;
  sorter.setOrder(kDesc);
  std::vector<double> t = flatten({{0.5, 3, 9}, {0.7, 1, 8}, {0.1, 2, 7}});
  t.push_back(-1.0);  // past the last row
  // The key is the middle column, with values 3, 1, 2. Descending order gives 3, 2, 1, so the last
  // two rows swap while the trailing -1.0 stays put.
  sorter.sortTable(1, 2, 2, t.data());
  EXPECT_EQ(t, (std::vector<double>{0.5, 3, 9, 0.1, 2, 7, 0.7, 1, 8, -1.0}));

  // A single row and a one-column table.
  std::vector<double> one{4, 5, 6};
  sorter.sortTable(0, 2, 0, one.data());
  EXPECT_EQ(one, (std::vector<double>{4, 5, 6}));
  std::vector<double> column{1, 3, 2};
  // With last column 0 each row is a single value, so the table sort acts as a plain sort of three
  // numbers.
  sorter.sortTable(0, 0, 2, column.data());
  EXPECT_EQ(column, (std::vector<double>{3, 2, 1}));
}

TEST(SortX, RejectsInvalidArgumentsAndLeavesTheData) {
  outside::SortX sorter;
  EXPECT_THROW(sorter.setOrder(2), std::invalid_argument);
  EXPECT_THROW(sorter.setOrder(-1), std::invalid_argument);
  // The rejected settings must not stick: the sorter still reports ascending, its order before any
  // valid call.
  EXPECT_EQ(sorter.order(), kAsc);
  sorter.setOrder(kDesc);
  EXPECT_EQ(sorter.order(), kDesc);

  std::vector<float> data{1, 2};
  EXPECT_THROW(sorter.sort(data.data(), -1), std::invalid_argument);
  EXPECT_THROW(sorter.sort(nullptr, 2), std::invalid_argument);
  EXPECT_NO_THROW(sorter.sort(nullptr, 0));
  EXPECT_EQ(data, (std::vector<float>{1, 2}));

  std::vector<double> t{1, 2, 3, 4, 5, 6};
  const std::vector<double> before = t;
  struct Bad {
    int32_t key, lastColumn, lastRow;
  };
  // In turn: a key past the last column, a negative key, a negative last column and a negative
  // last row.
  for (const Bad& b : {Bad{3, 2, 1}, Bad{-1, 2, 1}, Bad{0, -1, 1}, Bad{0, 2, -1}}) {
    EXPECT_THROW(sorter.sortTable(b.key, b.lastColumn, b.lastRow, t.data()), std::invalid_argument)
        << b.key << "," << b.lastColumn << "," << b.lastRow;
  }
  EXPECT_THROW(sorter.sortTable(0, 2, 1, nullptr), std::invalid_argument);
  EXPECT_EQ(t, before);
}

}  // namespace

namespace {

// Against a stable comparison sort over the whole range of doubles and singles: magnitudes from
// tiny to huge, both signs, repeats, 0 and -0 (equal, so they keep their order) and NaN. The
// same sorter sorts several sizes in turn, as the program's one sorter does.
TEST(SortX, MatchesAStableComparisonSortOnMixedValues) {
  std::mt19937 gen(17u);
  std::uniform_int_distribution<int> pick(0, 9);
  std::uniform_real_distribution<double> mant(-1.0, 1.0);
  std::uniform_int_distribution<int> expo(-300, 300);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto value = [&]() -> double {
    switch (pick(gen)) {
      case 0: return 0.0;
      case 1: return -0.0;
      case 2: return nan;
      case 3: return 0.5;
      case 4: return -2.0;
      // The integer division limits the exponent to -37 to 37, so the values also fit a float when
      // they are narrowed for sort() below.
      default: return std::ldexp(mant(gen), expo(gen) / 8);
    }
  };
  // Testing a first makes two NaNs equivalent, since neither goes before the other.
  // std::stable_sort needs that consistency, and it leaves NaN rows at the end in their original
  // order.
  auto before = [](double a, double b, bool desc) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return desc ? a > b : a < b;
  };
  outside::SortX sorter;
  // Dropping from 1024 rows to 40 would show whether anything left over from a larger sort leaks
  // into a smaller one.
  for (int32_t rows : {1, 2, 300, 1024, 40}) {
    for (int32_t order : {kAsc, kDesc}) {
      SCOPED_TRACE(::testing::Message() << rows << " rows, order " << order);
      sorter.setOrder(order);
      const bool desc = order == kDesc;

      std::vector<double> table(static_cast<size_t>(rows) * 2);
      for (int32_t r = 0; r < rows; ++r) {
        table[size_t(r) * 2] = value();
        // The original row number travels with the key, so the sorted table can be compared as a
        // permutation, which also tells equal keys and NaNs apart.
        table[size_t(r) * 2 + 1] = r;
      }
      std::vector<int32_t> expected(static_cast<size_t>(rows));
      for (int32_t r = 0; r < rows; ++r) expected[size_t(r)] = r;
      std::stable_sort(expected.begin(), expected.end(),
                       [&](int32_t a, int32_t b) { return before(table[size_t(a) * 2], table[size_t(b) * 2], desc); });
      std::vector<double> sortedTable = table;
      sorter.sortTable(0, 1, rows - 1, sortedTable.data());
      for (int32_t r = 0; r < rows; ++r)
        ASSERT_EQ(sortedTable[size_t(r) * 2 + 1], expected[size_t(r)]) << "table row " << r;

      std::vector<float> singles(static_cast<size_t>(rows));
      // Narrowing can turn different doubles into equal floats, so the expected order is worked
      // out again from the singles rather than reused from the table.
      for (int32_t r = 0; r < rows; ++r) singles[size_t(r)] = float(table[size_t(r) * 2]);
      std::vector<int32_t> order1(static_cast<size_t>(rows));
      for (int32_t r = 0; r < rows; ++r) order1[size_t(r)] = r;
      std::stable_sort(order1.begin(), order1.end(),
                       [&](int32_t a, int32_t b) { return before(singles[size_t(a)], singles[size_t(b)], desc); });
      std::vector<float> sortedSingles = singles;
      sorter.sort(sortedSingles.data(), rows);
      for (int32_t r = 0; r < rows; ++r) {
        const float want = singles[size_t(order1[size_t(r)])];
        const float got = sortedSingles[size_t(r)];
        if (std::isnan(want)) {
          ASSERT_TRUE(std::isnan(got)) << "single " << r;
        } else {
          ASSERT_EQ(got, want) << "single " << r;
          // 0 and -0 compare equal, so only the sign bit shows whether they kept their input
          // order.
          ASSERT_EQ(std::signbit(got), std::signbit(want)) << "single " << r << ": 0 and -0 swapped";
        }
      }
    }
  }
}

}  // namespace
