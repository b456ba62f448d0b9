#pragma once
// The breath detector's extremum tables: rows of (value, position, DC level), row-major.
#include <cstdint>
#include <span>

namespace vantrel::dsp {

inline constexpr int32_t kExtremumColumns = 3;

// Strict local maxima of `signal` (positions 1 to n - 1, n = its last used position) fill the
// peak table and strict local minima the valley table, in position order from row 0, each row
// with the value, its position and `dcLevel` at that position. Both tables are zeroed first
// (n + 1 rows each).
void fillExtremumTables(std::span<const double> signal, std::span<const float> dcLevel, int32_t n,
                        std::span<double> peaks, std::span<double> valleys);

// For each pair of rows k and k + 1 (k = 0 to n - 1, in order) closer than `minSpacing`
// positions, the weaker value becomes 0 (for peaks the smaller, for valleys the larger; on a
// tie the later row). Positions stay. Past the last filled row the difference is negative, so
// the last extremum meets an empty row.
void pruneExtrema(std::span<double> table, int32_t n, int32_t minSpacing, bool peaks);

}  // namespace vantrel::dsp
