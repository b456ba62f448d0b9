#pragma once
// The calibration library file: units the built-in table lacks, and the file's version.
// Line 0 is the header (fields 3, 4, 5: the version); every further line is one unit:
// its key, eight red gains, eight infrared gains, then anything, all comma separated.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calibration/GainTable.h"

namespace vantrel::calibration {

inline constexpr std::string_view CalLibFile = "C:\\ZAR\\CalLib.txt";

using Record = std::vector<std::string>;

// The fields of one line. A field is the text between two commas, unchanged, blanks included;
// a field that opens with a double quote runs to its closing quote, may hold commas, and loses
// the quotes ("" inside stands for one quote), as a file written with quoted texts has them.
Record splitFields(std::string_view line);

// Every line of the file, split into fields, in file order; lines end with LF or CR LF, and a
// final line ending adds no empty line. Nothing when the file does not exist or its length
// cannot be read (an empty file exists); a file that exists but cannot be read yields no lines.
std::optional<std::vector<Record>> readCalLibFile(const std::filesystem::path& path);

// "Version: a.b.c" from header fields 3, 4 and 5; nothing when the file has no header with
// at least six fields.
std::optional<std::string> versionCaption(const std::vector<Record>& lines);

// The sixteen gains of a unit line; nothing unless it has at least 17 fields and fields 1 to 16
// are all numbers above 0.
std::optional<GainSet> unitGains(const Record& line);

}  // namespace vantrel::calibration
