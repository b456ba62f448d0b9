#pragma once
// Gains as the calibration files write them.
#include <optional>
#include <string_view>

namespace vantrel::calibration {

struct ParsedGain {
  std::optional<float> value;
  bool outOfRange = false;  // a number, but beyond what a single holds
};

// A decimal number ("." as decimal mark, optional sign and exponent, blanks around it allowed)
// as the nearest single; nothing for anything else, including a value a single cannot hold.
ParsedGain readGain(std::string_view text);
inline std::optional<float> parseGain(std::string_view text) { return readGain(text).value; }

}  // namespace vantrel::calibration
