/*
 * Reads the calibration library as text, cuts its lines into fields and turns a unit line into
 * sixteen gains or a reason for refusing it. Reading only splits and judges nothing: the header is
 * checked when a caption is asked for, a unit line when its gains are. One bad line therefore does
 * not keep the others from being used.
 */
#include "calibration/CalLibFile.h"

#include "calibration/GainParse.h"
#include "platform/vbrt/Quote.h"

namespace vantrel::calibration {

// An empty line gives one empty field, and a trailing comma adds a last empty one: `"a,b"x,` gives
// `a,bx` and an empty field. A quote that never closes takes the rest of the line.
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
    const size_t comma = line.find(',', i);
    field.append(line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
    fields.push_back(field);
    if (comma == std::string_view::npos) return fields;
    i = comma + 1;
  }
}

CalLibReading readCalLibFile(const std::filesystem::path& path) {
  CalLibReading r;
  vbrt::TextRead read = vbrt::readTextFile(path, CalLibSizeLimit);
  r.failure = std::move(read.failure);
  for (std::string_view line : vbrt::splitLines(read.text)) r.lines.push_back(splitFields(line));
  return r;
}

std::optional<std::string> versionCaption(const std::vector<Record>& lines) {
  if (lines.empty() || lines[0].size() < 6) return std::nullopt;
  const Record& header = lines[0];
  return "Version: " + vbrt::clipped(header[3] + "." + header[4] + "." + header[5]);
}

UnitLine unitGains(const Record& line) {
  // The key is not counted; the test for an empty record keeps the unsigned size from wrapping
  // below 0.
  const size_t given = line.empty() ? 0 : line.size() - 1;
  if (given < 16) return {std::nullopt, "it holds " + std::to_string(given) + " of the 16 gains"};
  if (given > 16 && readGain(line[17]).value) return {std::nullopt, "it holds more than 16 gains"};
  GainSet gains;
  for (size_t i = 0; i < 16; ++i) {
    const ParsedGain gain = readGain(line[1 + i]);
    const std::string named = "gain " + std::to_string(i + 1) + " " + vbrt::quoted(line[1 + i]);
    if (gain.outOfRange) return {std::nullopt, named + " is out of range"};
    if (!gain.value) return {std::nullopt, named + " is not a number"};
    // Negated so that a NaN, which fails every ordering, would be refused too.
    if (!(*gain.value > 0.0f)) return {std::nullopt, named + " is out of range (not above 0)"};
    (i < 8 ? gains.red[i] : gains.ir[i - 8]) = *gain.value;
  }
  return {gains, {}};
}

}  // namespace vantrel::calibration
