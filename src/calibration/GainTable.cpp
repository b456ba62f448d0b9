/*
 * Turns the text form of the gain table into eight segments of keyed gain sets and looks entries
 * up in them. builtInTable fetches the embedded text once and hands it to parseTable, which walks
 * it line by line and passes each entry line to parseEntry. Every format error goes through fail,
 * so a malformed text yields an exception and never a partly filled table. Keys are copied out of
 * the text, so a finished table does not depend on it.
 */
#include "calibration/GainTable.h"

#include <stdexcept>
#include <string>

#include "calibration/GainParse.h"
#include "platform/core/EmbeddedData.h"

namespace vantrel::calibration {

namespace {

// Also drops a trailing carriage return, so text with CRLF line ends parses the same.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

[[noreturn]] void fail(size_t lineNumber, const std::string& what) {
  throw std::invalid_argument("gain table, line " + std::to_string(lineNumber) + ": " + what);
}

TableEntry parseEntry(std::string_view line, size_t lineNumber) {
  std::vector<std::string_view> fields;
  // A comma at the end of the line still opens a last, empty field: "K1," gives two fields, not
  // one.
  for (size_t start = 0;;) {
    const size_t comma = line.find(',', start);
    fields.push_back(trim(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (fields.size() != 17)
    fail(lineNumber, "a key and 16 gains expected, found " + std::to_string(fields.size()) + " fields");
  if (fields[0].empty()) fail(lineNumber, "the key is empty");
  TableEntry entry{std::string(fields[0]), {}};
  for (size_t i = 0; i < 16; ++i) {
    // Field 0 is the key, so i = 8 reads fields[9], fills ir[0] and is reported as gain 9.
    const std::optional<float> gain = parseGain(fields[1 + i]);
    if (!gain) fail(lineNumber, "gain " + std::to_string(i + 1) + " is not a number: \"" + std::string(fields[1 + i]) + "\"");
    (i < 8 ? entry.gains.red[i] : entry.gains.ir[i - 8]) = *gain;
  }
  return entry;
}

}  // namespace

const Table::Segment& Table::segment(int n) const {
  if (n < 1 || n > SegmentCount) throw std::out_of_range("no calibration table segment " + std::to_string(n));
  return segments_[size_t(n - 1)];
}

// Duplicate keys are not refused on parsing; the earliest one in the segment wins.
const TableEntry* Table::find(int n, std::string_view key) const {
  for (const TableEntry& e : segment(n))
    if (e.key == key) return &e;
  return nullptr;
}

size_t Table::size() const {
  size_t total = 0;
  for (const Segment& s : segments_) total += s.size();
  return total;
}

Table parseTable(std::string_view text) {
  std::array<Table::Segment, SegmentCount> segments;
  int current = 0;  // no segment opened yet
  size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const size_t nl = text.find('\n');
    const std::string_view line = trim(text.substr(0, nl));
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (line.empty() || line.front() == '#') continue;
    // The word is tested before anything else, so a key beginning with "segment" cannot be used.
    // The number is compared as text: "segment 01" is refused.
    if (line.starts_with("segment")) {
      const std::string_view number = trim(line.substr(7));
      if (number != std::to_string(current + 1))
        fail(lineNumber, "\"segment " + std::to_string(current + 1) + "\" expected");
      ++current;
      // A ninth header is in sequence and passes the test above; it has to stop here, before an
      // entry indexes past the array.
      if (current > SegmentCount) fail(lineNumber, "more than " + std::to_string(SegmentCount) + " segments");
      continue;
    }
    if (current == 0) fail(lineNumber, "entry before \"segment 1\"");
    segments[size_t(current - 1)].push_back(parseEntry(line, lineNumber));
  }
  if (current != SegmentCount)
    fail(lineNumber, std::to_string(SegmentCount) + " segments expected, found " + std::to_string(current));
  return Table(std::move(segments));
}

const Table& builtInTable() {
  // If the lambda throws, the static stays uninitialised and the next call tries again.
  static const Table table = [] {
    const std::optional<std::string_view> text = core::embeddedData("gain_table.txt");
    if (!text) throw std::logic_error("the built-in gain table gain_table.txt was not delivered");
    return parseTable(*text);
  }();
  return table;
}

}  // namespace vantrel::calibration
