#include "calibration/GainParse.h"

#include <charconv>
#include <cmath>

namespace vantrel::calibration {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

ParsedGain readGain(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return {};
  // Straight to float: going through double would round twice.
  float value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ptr != end) return {};
  if (ec == std::errc::result_out_of_range) return {std::nullopt, true};
  // from_chars also takes "inf" and "nan"; neither is a gain.
  if (ec != std::errc() || !std::isfinite(value)) return {};
  return {value};
}

}  // namespace vantrel::calibration
