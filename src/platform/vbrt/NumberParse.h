#pragma once
// Reading numbers out of texts, with "." as the only decimal point whatever the locale.
#include <optional>
#include <string_view>

namespace vbrt {

// The leading number of a text, as VB's Val reads it: blanks, tabs and line feeds are skipped
// wherever they stand ("1 2" -> 12); an optional sign, digits with at most one ".", and an
// optional exponent (E or D) make the number, reading stops at the first character that does
// not fit ("12abc" -> 12, "1.2.3" -> 1.2, "abc" -> 0). "&H" and "&O" (or "&") prefixes read
// hexadecimal and octal; up to 16 bits the value is a 16-bit integer ("&HFFFF" -> -1), up to 32
// bits a 32-bit one, and longer ones give 0. A decimal beyond the range of a double gives
// plus or minus infinity (VB raises an overflow there); isNumeric rejects such texts.
double val(std::string_view text);

// The number Val reads, or nothing when the text does not begin with one: only blanks, a sign
// or "." without digits, "&H" without digits, or another character first ("abc", "um 800").
// "800 um" -> 800, "10.5abc" -> 10.5.
std::optional<double> leadingNumber(std::string_view text);

// Whether an operator's entry is a number: optional surrounding blanks, an optional sign,
// digits with at most one "." (at least one digit), an optional exponent (E or D, optional
// sign, digits), nothing else, and within the range of a double. "", ".", "1.2.3", "12a",
// "1e" and "1 2" are not numbers.
bool isNumeric(std::string_view text);

}  // namespace vbrt
