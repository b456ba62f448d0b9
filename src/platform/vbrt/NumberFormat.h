#pragma once
// Numbers as the system's texts show them (readouts, files): "." as the decimal point
// whatever the locale, no trailing zeros, a leading "0" before the point, "-" for negatives,
// and E notation for very large or small magnitudes ("1E-05", "1.234568E+07"). The last digit
// shown is rounded to nearest; an exact tie goes away from zero. NaN and infinities, which the
// system never shows on purpose, read "NaN", "Inf" and "-Inf".
#include <string>

namespace vbrt {

// Up to 7 significant digits: 33.3f -> "33.3", 1.025f -> "1.025", 1e-5f -> "1E-05".
std::string formatSingle(float value);
// Up to 15 significant digits: 0.1 + 0.2 -> "0.3", 1e15 -> "1E+15".
std::string formatDouble(double value);
// Exactly `decimals` decimals (0 or more), as the pattern "0.0" shows a reading: the value is
// rounded first, halves to the even digit; 33.88f at 1 -> "33.9", 0.25 at 1 -> "0.2", 2 at 1 ->
// "2.0", -0.04 at 1 -> "0.0".
std::string formatFixed(double value, int decimals);

}  // namespace vbrt
