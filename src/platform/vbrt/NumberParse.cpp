/*
 * Turns text into doubles in two stages: scanDecimal splits a decimal text into sign, digits and
 * exponent, and decimalValue converts those pieces. leadingNumber first looks for a "&" prefix,
 * which goes to radixValue, and otherwise takes the decimal path; val is the same with 0 for "no
 * number". isNumeric shares both stages but skips nothing inside the number and demands that the
 * scan reach the end. Nothing is kept between calls.
 */
#include "platform/vbrt/NumberParse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace vbrt {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The parts of a decimal number, already stripped of what Val skips.
struct Decimal {
  bool negative = false;
  std::string whole, fraction, exponent;  // exponent with its sign, empty when absent
  size_t end = 0;                         // where reading stopped
};

// Reads sign, digits, "." and exponent from `s` starting at 0. `skip` says which characters
// are ignored between the parts (Val skips blanks everywhere; isNumeric nowhere).
template <class Skip>
Decimal scanDecimal(std::string_view s, Skip skip) {
  Decimal d;
  size_t i = 0;
  auto skipAll = [&] {
    while (i < s.size() && skip(s[i])) ++i;
  };
  skipAll();
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) d.negative = s[i++] == '-';
  skipAll();
  while (i < s.size() && (isDigit(s[i]) || skip(s[i]))) {
    if (isDigit(s[i])) d.whole += s[i];
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && (isDigit(s[i]) || skip(s[i]))) {
      if (isDigit(s[i])) d.fraction += s[i];
      ++i;
    }
  }
  d.end = i;
  // The exponent is read with its own index, so a letter without digits after it leaves `end` in
  // front of the letter: "12e" still gives 12 to val, while isNumeric sees a character left over
  // and refuses it.
  if ((!d.whole.empty() || !d.fraction.empty()) && i < s.size() &&
      (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t j = i + 1;
    while (j < s.size() && skip(s[j])) ++j;
    std::string exp;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    bool digits = false;
    while (j < s.size() && (isDigit(s[j]) || skip(s[j]))) {
      if (isDigit(s[j])) {
        exp += s[j];
        digits = true;
      }
      ++j;
    }
    if (digits) {
      d.exponent = exp;
      d.end = j;
    }
  }
  return d;
}

// The value of the parts; out of range gives infinity (too large) or 0 (too small).
double decimalValue(const Decimal& d) {
  if (d.whole.empty() && d.fraction.empty()) return 0.0;
  std::string text = d.whole.empty() ? "0" : d.whole;
  if (!d.fraction.empty()) text += "." + d.fraction;
  // The letter is always written as "e", because from_chars does not know "D": "1D3" converts as
  // "1e3".
  if (!d.exponent.empty()) text += "e" + d.exponent;
  double v = 0.0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  // from_chars leaves v unchanged on a range error, so the result is chosen here: "1e-999" gives
  // 0, "1e999" infinity.
  if (r.ec == std::errc::result_out_of_range) {
    const bool allZero = (d.whole + d.fraction).find_first_not_of('0') == std::string::npos;
    const bool tiny = !d.exponent.empty() && d.exponent[0] == '-';
    v = allZero || tiny ? 0.0 : HUGE_VAL;
  } else if (r.ec != std::errc()) {
    v = 0.0;
  }
  return d.negative ? -v : v;
}

// Reads digits of base `radix` from position i up to the first character that does not fit;
// nothing comes back when there was no digit at all.
std::optional<double> radixValue(std::string_view s, size_t i, unsigned radix) {
  uint64_t v = 0;
  bool any = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == ' ' || c == '\t' || c == '\n') continue;
    unsigned digit;
    if (isDigit(c)) {
      digit = unsigned(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = unsigned(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = unsigned(c - 'A' + 10);
    } else {
      break;
    }
    if (digit >= radix) break;
    v = v * radix + digit;
    any = true;
    // Tested after each digit, so v is below 2^32 before every multiplication and cannot overflow
    // 64 bits.
    if (v > 0xFFFFFFFFull) return 0.0;
  }
  if (!any) return std::nullopt;
  // The width follows the value, not the count of digits: hex 8000 and 00008000 both give -32768,
  // while 10000 gives 65536.
  if (v <= 0xFFFFull) return double(int16_t(uint16_t(v)));
  return double(int32_t(uint32_t(v)));
}

}  // namespace

std::optional<double> leadingNumber(std::string_view text) {
  auto skip = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
  size_t i = 0;
  while (i < text.size() && skip(text[i])) ++i;
  if (i < text.size() && text[i] == '&') {
    size_t j = i + 1;
    while (j < text.size() && skip(text[j])) ++j;
    if (j < text.size() && (text[j] == 'h' || text[j] == 'H')) return radixValue(text, j + 1, 16);
    if (j < text.size() && (text[j] == 'o' || text[j] == 'O')) return radixValue(text, j + 1, 8);
    // Without a letter the digits start at j itself: "&17" gives 15.
    return radixValue(text, j, 8);
  }
  const Decimal d = scanDecimal(text, skip);
  if (d.whole.empty() && d.fraction.empty()) return std::nullopt;
  return decimalValue(d);
}

double val(std::string_view text) { return leadingNumber(text).value_or(0.0); }

bool isNumeric(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  const std::string_view core = text.substr(b, e - b);
  const Decimal d = scanDecimal(core, [](char) { return false; });
  if (d.whole.empty() && d.fraction.empty()) return false;
  if (d.end != core.size()) return false;
  return std::isfinite(decimalValue(d));
}

}  // namespace vbrt
