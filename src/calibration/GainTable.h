#pragma once
// The built-in calibration table: the measured amplifier gains of every calibrated unit, keyed
// by the unit's serial key, kept in the eight segments GetGainValues1 to GetGainValues8 search.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::calibration {

inline constexpr int SegmentCount = 8;

// Eight gains per channel, index = 7 - gain code (index 0 is the lowest gain).
struct GainSet {
  std::array<float, 8> red{};
  std::array<float, 8> ir{};
  bool operator==(const GainSet&) const = default;
};

// What a unit found nowhere runs on: the first entry of the built-in table.
inline constexpr GainSet DefaultGains{
    {16.0f, 33.0f, 81.0f, 161.0f, 263.0f, 524.0f, 1289.0f, 2583.0f},
    {9.5f, 19.0f, 46.0f, 93.0f, 153.0f, 303.0f, 741.0f, 1490.0f}};

struct TableEntry {
  std::string key;
  GainSet gains;
};

class Table {
 public:
  using Segment = std::vector<TableEntry>;

  Table() = default;
  explicit Table(std::array<Segment, SegmentCount> segments) : segments_(std::move(segments)) {}

  // n from 1 to SegmentCount.
  const Segment& segment(int n) const;
  // The first entry of segment n whose key equals `key` exactly (case and length count), or null.
  const TableEntry* find(int n, std::string_view key) const;
  size_t size() const;

 private:
  std::array<Segment, SegmentCount> segments_;
};

// Reads the table's text form (see data/gain_table.txt). Throws std::invalid_argument naming the
// line for anything malformed: an entry outside a segment, segments missing or out of order, an
// entry without a key or without exactly sixteen gains, a gain that is not a number.
Table parseTable(std::string_view text);

// The table delivered with the program, parsed on first use.
const Table& builtInTable();

}  // namespace vantrel::calibration
