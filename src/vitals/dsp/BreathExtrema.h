#pragma once
// The breath detector's extremum tables: rows of (value, position, DC level), row-major.
#include <cstdint>
#include <span>

namespace outside {
class SortX;
}

namespace vantrel::dsp {

inline constexpr int32_t kExtremumColumns = 3;

// The rows each table received.
struct ExtremumCounts {
  int32_t peaks = 0;
  int32_t valleys = 0;
};

// Strict local maxima of `signal` (positions 1 to n - 1, n = its last used position) fill the
// peak table and strict local minima the valley table, in position order from row 0, each row
// with the value, its position and `dcLevel` at that position. Both tables are zeroed first
// (n + 1 rows each). Returns the rows filled; the rest stay all zero.
ExtremumCounts fillExtremumTables(std::span<const double> signal, std::span<const float> dcLevel, int32_t n,
                        std::span<double> peaks, std::span<double> valleys);

// For each pair of rows k and k + 1 (k = 0 to n - 1, in order) closer than `minSpacing`
// positions, the weaker value becomes 0 (for peaks the smaller, for valleys the larger; on a
// tie the later row). Positions stay. Past the last filled row the difference is negative, so
// the last extremum meets an empty row.
void pruneExtrema(std::span<double> table, int32_t n, int32_t minSpacing, bool peaks);

// Rows 0 to n of `table` exactly as sorter.sortTable(0, 2, n, table) leaves them in the
// sorter's order, for a table whose rows from `filled` on are all zero (as filled and pruned
// above). Of a thousand rows only a few dozen are extrema: those are sorted with one zero row
// behind them, which the stable sort places where the whole block of zero rows goes (after
// the rows equal to 0 and before the NaNs); that row then widens into the block. Positions
// are 0 or more, as the tables hold them.
void sortExtremumTable(const outside::SortX& sorter, std::span<double> table, int32_t n, int32_t filled);

}  // namespace vantrel::dsp
