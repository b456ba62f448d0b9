/*
 * Reads the calibration library file into records of text fields and interprets two kinds of them.
 * The reader splits each line without judging its content; the version and the gains are then
 * taken from records by position, and a record that does not fit yields nothing rather than a
 * partial result.
 */
#include "calibration/CalLibFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "calibration/GainParse.h"

namespace vantrel::calibration {

// Yields one field more than there are separating commas, so an empty line still gives one empty
// field.
Record splitFields(std::string_view line) {
  Record fields;
  std::string field;
  size_t i = 0;
  for (;;) {
    field.clear();
    if (i < line.size() && line[i] == '"') {
      // Quoted: up to the closing quote; what stands between it and the next comma is kept.
      for (++i; i < line.size(); ++i) {
        if (line[i] != '"') {
          field += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    }
    // The search starts after the closing quote, so commas inside quotes do not split: "a,b"x,c
    // gives a,bx and c. With no closing quote, the field takes the rest of the line.
    const size_t comma = line.find(',', i);
    field.append(line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
    fields.push_back(field);
    if (comma == std::string_view::npos) return fields;
    i = comma + 1;
  }
}

std::optional<std::vector<Record>> readCalLibFile(const std::filesystem::path& path) {
  // Present when its length can be read; an empty file is present.
  std::error_code ec;
  // Only the error code matters; the call serves as the test for presence.
  [[maybe_unused]] const auto length = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;

  std::vector<Record> lines;
  std::ifstream in(path, std::ios::binary);
  if (!in) return lines;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    // Binary mode leaves the CR of a CR LF ending in place, and it would otherwise stick to the
    // last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(splitFields(line));
  }
  return lines;
}

std::optional<std::string> versionCaption(const std::vector<Record>& lines) {
  if (lines.empty() || lines[0].size() < 6) return std::nullopt;
  const Record& header = lines[0];
  return "Version: " + header[3] + "." + header[4] + "." + header[5];
}

std::optional<GainSet> unitGains(const Record& line) {
  if (line.size() < 17) return std::nullopt;
  GainSet gains;
  for (size_t i = 0; i < 16; ++i) {
    // Field 0 is the key, so i = 0 reads field 1 into red[0] and i = 8 reads field 9 into ir[0].
    const std::optional<float> gain = parseGain(line[1 + i]);
    // Written as a negated comparison so that NaN is refused along with 0 and negative numbers.
    // One bad field drops the whole set.
    if (!gain || !(*gain > 0.0f)) return std::nullopt;
    (i < 8 ? gains.red[i] : gains.ir[i - 8]) = *gain;
  }
  return gains;
}

}  // namespace vantrel::calibration
