#include "platform/vbrt/NumberFormat.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/vbrt/Round.h"

namespace vbrt {

namespace {

// Decimal digits of |value| rounded to `sig` significant digits, with the decimal exponent of
// the first digit. Everything is correctly rounded, except that an exact tie goes away from
// zero as VB's own conversion takes it (to_chars alone would go to even).
struct Digits {
  char digits[32];  // no trailing zeros, at least one digit
  int count = 0;
  int exponent = 0;
};

// The digits and exponent of to_chars' scientific text ("d.ddde+XX" or "de-XX"); digits past
// the buffer's size are dropped.
void parseScientific(const char* text, const char* end, Digits& d) {
  d.count = 0;
  const char* p = text;
  for (; p != end && *p != 'e'; ++p)
    if (*p != '.' && d.count < int(sizeof d.digits)) d.digits[d.count++] = *p;
  // "e", a sign, then two or three digits.
  int exponent = 0;
  const bool negative = p + 1 < end && p[1] == '-';
  for (p += 2; p < end; ++p) exponent = exponent * 10 + (*p - '0');
  d.exponent = negative ? -exponent : exponent;
}

void trimZeros(Digits& d) {
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
}

// The slow, exact way, for the one case where the next digit is a 5: the value may lie exactly
// half way, and only its full expansion tells.
// One unit in the last of d.count digits, carrying through nines.
void addLastPlace(Digits& d) {
  int i = d.count - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i < 0) {
    d.digits[0] = '1';
    ++d.exponent;
  } else {
    ++d.digits[i];
  }
}

Digits exactRounding(double magnitude, int sig) {
  Digits d;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, sig - 1);
  // Every double has a finite expansion; 800 places hold the longest one.
  static constexpr int kExact = 800;
  char exact[kExact + 16];
  auto x = std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::scientific, kExact);
  const std::string_view all(exact, size_t(x.ptr - exact));
  const size_t xe = all.find('e');
  // Mantissa "d.ddd...": the digit after the kept ones sits at index sig + 1.
  const std::string_view rest = all.substr(size_t(sig) + 2, xe - size_t(sig) - 2);
  const bool tie = exact[sig + 1] == '5' && rest.find_first_not_of('0') == std::string_view::npos;
  if (!tie) {
    parseScientific(buf, r.ptr, d);
    trimZeros(d);
    return d;
  }
  // Truncate to `sig` digits and add one unit in the last place.
  parseScientific(exact, x.ptr, d);
  d.count = sig;
  addLastPlace(d);
  trimZeros(d);
  return d;
}

// Rounded from the shortest text S that reads back as the double: when S has more than `sig`
// digits, no number of `sig` digits or fewer reads back as it, so the half-way point M between
// the two candidates (sig + 1 digits) is either S itself or lies on the far side of both S and
// the value (S is the nearest of its length to the value). Only S == M needs the exact
// expansion. When S has `sig` digits or fewer it is the rounding itself: for a normal double
// the nearest half-way point lies more than two of the double's spacings away.
Digits roundedDigits(double magnitude, int sig) {
  Digits d;
  char buf[32];
  auto s = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  parseScientific(buf, s.ptr, d);
  if (d.count <= sig) {
    trimZeros(d);
    return d;
  }
  const char next = d.digits[sig];
  if (next == '5' && d.count == sig + 1) return exactRounding(magnitude, sig);
  d.count = sig;
  if (next >= '5') addLastPlace(d);
  trimZeros(d);
  return d;
}

// A single from 1E-04 up to below 1E+07, the range of nearly every text the system shows, is
// m * 2^-k exactly (m below 2^24, k from 0 to 38); times 10^(6 - E), E its decimal exponent, it
// is the 64-bit integer m * 10^(6 - E) over 2^k, whose whole part and remainder round it to 7
// digits exactly, a tie away from zero. False outside that range.
bool singleDigits(float magnitude, Digits& d) {
  if (!(magnitude >= 1e-4f && magnitude < 1e7f)) return false;
  static constexpr uint64_t kPow10[] = {1ull,         10ull,         100ull,         1000ull,
                                        10000ull,     100000ull,     1000000ull,     10000000ull,
                                        100000000ull, 1000000000ull, 10000000000ull, 100000000000ull};
  const uint32_t bits = std::bit_cast<uint32_t>(magnitude);
  const uint64_t m = (bits & 0x7FFFFFu) | 0x800000u;  // normal throughout the range
  const int k = 150 - int(bits >> 23);                 // magnitude = m * 2^-k
  // The exponent from the magnitude's binary one (log10(2) ~ 1233 / 4096), corrected below.
  int exponent = ((23 - k) * 1233) >> 12;
  uint64_t whole = 0, scaled = 0;
  for (;;) {
    const int shift = 6 - exponent;  // from 0 (E = 6) to 11 (E = -5)
    scaled = m * kPow10[shift];
    whole = k > 0 ? scaled >> k : scaled;
    if (whole < 1000000 && shift < 11) {
      --exponent;
    } else if (whole >= 10000000 && shift > 0) {
      ++exponent;
    } else {
      break;
    }
  }
  if (k > 0 && (scaled & ((uint64_t(1) << k) - 1)) >= (uint64_t(1) << (k - 1))) ++whole;
  if (whole == 10000000) {
    whole = 1000000;
    ++exponent;
  }
  for (int i = 6; i >= 0; --i) {
    d.digits[i] = char('0' + whole % 10);
    whole /= 10;
  }
  d.count = 7;
  d.exponent = exponent;
  trimZeros(d);
  return true;
}

// `d` as the text of a value of that sign, with E notation from 10^sig up and below 10^-4.
std::string text(bool negative, const Digits& d, int sig) {
  // At most "-", 15 digits, "." and "E+308", or "-0." with 4 zeros and 15 digits.
  char out[40];
  int n = 0;
  auto put = [&](char c) { out[n++] = c; };
  auto putDigits = [&](int from, int to) {
    for (int i = from; i < to; ++i) put(d.digits[i]);
  };
  if (negative) put('-');
  if (d.exponent < -4 || d.exponent >= sig) {
    put(d.digits[0]);
    if (d.count > 1) {
      put('.');
      putDigits(1, d.count);
    }
    put('E');
    put(d.exponent < 0 ? '-' : '+');
    const int a = std::abs(d.exponent);
    if (a < 10) put('0');
    n = int(std::to_chars(out + n, out + sizeof out, a).ptr - out);
  } else if (d.exponent < 0) {
    put('0');
    put('.');
    for (int i = 0; i < -d.exponent - 1; ++i) put('0');
    putDigits(0, d.count);
  } else if (d.count <= d.exponent + 1) {
    putDigits(0, d.count);
    for (int i = d.count; i < d.exponent + 1; ++i) put('0');
  } else {
    putDigits(0, d.exponent + 1);
    put('.');
    putDigits(d.exponent + 1, d.count);
  }
  return std::string(out, size_t(n));
}

std::string format(double value, int sig) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  if (value == 0.0) return "0";  // also -0
  return text(value < 0, roundedDigits(std::fabs(value), sig), sig);
}

}  // namespace

std::string formatSingle(float value) {
  Digits d;
  if (singleDigits(std::fabs(value), d)) return text(value < 0, d, 7);
  return format(double(value), 7);
}

std::string formatDouble(double value) { return format(value, 15); }

}  // namespace vbrt

namespace vbrt {

std::string formatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (!std::isfinite(value)) return formatDouble(value);
  double r = roundHalfEven(value, decimals);
  if (r == 0) r = 0;  // no "-0.0"
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, decimals);
  return std::string(buf, size_t(res.ptr - buf));
}

}  // namespace vbrt
