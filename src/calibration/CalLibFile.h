#pragma once
// The calibration library file: units the built-in table lacks, and the file's version.
// Line 0 is the header (fields 3, 4, 5: the version); every further line is one unit:
// its key, eight red gains, eight infrared gains, then anything, all comma separated.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calibration/GainTable.h"
#include "platform/vbrt/TextRead.h"

namespace vantrel::calibration {

inline constexpr std::string_view CalLibFile = "C:\\ZAR\\CalLib.txt";

using Record = std::vector<std::string>;

// The fields of one line. A field is the text between two commas, unchanged, blanks included;
// a field that opens with a double quote runs to its closing quote, may hold commas, and loses
// the quotes ("" inside stands for one quote), as a file written with quoted texts has them.
Record splitFields(std::string_view line);

inline constexpr std::uintmax_t CalLibSizeLimit = vbrt::kMegabyte;

struct CalLibReading {
  std::vector<Record> lines;  // in file order
  // Why there are no lines: the file is missing, not a file, unreadable or above 1 MB.
  std::optional<vbrt::ReadFailure> failure;
};

// Every line of the file, split into fields, in file order; lines end with LF or CR LF, and a
// final line ending adds no empty line. An empty file has no lines and no failure.
CalLibReading readCalLibFile(const std::filesystem::path& path);

// "Version: a.b.c" from header fields 3, 4 and 5, the version cut short when it runs on beyond
// what a label shows; nothing when the file has no header with at least six fields.
std::optional<std::string> versionCaption(const std::vector<Record>& lines);

struct UnitLine {
  std::optional<GainSet> gains;
  std::string refusal;  // why not, when gains is empty: "gain 5 "nan" is not a number"
};

// The sixteen gains of a unit line: fields 1 to 16 must all be numbers above 0 that a single
// holds. Fields after them are not read, but a number in field 17 means the line holds more
// gains than a unit has, so no gain can be trusted to stand at its index.
UnitLine unitGains(const Record& line);

}  // namespace vantrel::calibration
