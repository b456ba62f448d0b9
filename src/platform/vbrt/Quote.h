#pragma once
// Input quoted in a message: what the operator needs to find the place, never the whole of a
// line that may run to megabytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace vbrt {

inline constexpr size_t kQuotedCharacters = 200;

// The text's first 200 characters (UTF-8 code points, never half of one), with "..." after
// them when the text goes on.
std::string clipped(std::string_view text);
// The same between double quotes: "abc", "aaaa...".
std::string quoted(std::string_view text);

}  // namespace vbrt
