#pragma once
// The gains a unit runs on when its calibration is found nowhere (the first entry of the
// built-in table), written out here so tests do not take them from the table they check.
#include <array>

namespace vantrel::test {

inline constexpr std::array<float, 8> kDefaultRedGains = {16, 33, 81, 161, 263, 524, 1289, 2583};
inline constexpr std::array<float, 8> kDefaultIRGains = {9.5f, 19, 46, 93, 153, 303, 741, 1490};

}  // namespace vantrel::test
