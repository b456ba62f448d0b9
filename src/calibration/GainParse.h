#pragma once
// Gains as the calibration files write them.
#include <optional>
#include <string_view>

namespace vantrel::calibration {

// A decimal number ("." as decimal mark, optional sign and exponent, blanks around it allowed)
// as the nearest single; nothing for anything else, including a value a single cannot hold.
std::optional<float> parseGain(std::string_view text);

}  // namespace vantrel::calibration
