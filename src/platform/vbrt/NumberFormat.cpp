#include "platform/vbrt/NumberFormat.h"

#include <charconv>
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
  std::string digits;  // no trailing zeros, at least one digit
  int exponent = 0;
};

Digits roundedDigits(double magnitude, int sig) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, sig - 1);
  std::string_view text(buf, size_t(r.ptr - buf));

  // A tie is possible only when the next digit, exactly, is a 5 followed by nothing.
  char probe[64];
  auto p = std::to_chars(probe, probe + sizeof probe, magnitude, std::chars_format::scientific, sig);
  const size_t ePos = std::string_view(probe, size_t(p.ptr - probe)).find('e');
  if (ePos != std::string_view::npos && probe[ePos - 1] == '5') {
    // Every double has a finite expansion; 800 places hold the longest one.
    static constexpr int kExact = 800;
    std::string exact(kExact + 16, '\0');
    auto x = std::to_chars(exact.data(), exact.data() + exact.size(), magnitude, std::chars_format::scientific,
                           kExact);
    exact.resize(size_t(x.ptr - exact.data()));
    const size_t xe = exact.find('e');
    // Mantissa "d.ddd...": the digit after the kept ones sits at index sig + 1.
    const std::string_view rest(exact.data() + sig + 2, xe - size_t(sig) - 2);
    const bool tie = exact[size_t(sig) + 1] == '5' && rest.find_first_not_of('0') == std::string_view::npos;
    if (tie) {
      // Truncate to `sig` digits and add one unit in the last place.
      std::string kept;
      kept += exact[0];
      kept.append(exact, 2, size_t(sig) - 1);
      int exponent = std::atoi(exact.c_str() + xe + 1);
      int i = int(kept.size()) - 1;
      while (i >= 0 && kept[size_t(i)] == '9') kept[size_t(i--)] = '0';
      if (i < 0) {
        kept.insert(kept.begin(), '1');
        kept.pop_back();
        ++exponent;
      } else {
        ++kept[size_t(i)];
      }
      while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
      return {kept, exponent};
    }
  }

  Digits d;
  const size_t e = text.find('e');
  d.digits += text[0];
  if (e > 2) d.digits.append(text.substr(2, e - 2));
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  return d;
}

std::string format(double value, int sig) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  if (value == 0.0) return "0";  // also -0
  const Digits d = roundedDigits(std::fabs(value), sig);
  std::string out = value < 0 ? "-" : "";
  if (d.exponent < -4 || d.exponent >= sig) {
    out += d.digits[0];
    if (d.digits.size() > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    out += d.exponent < 0 ? "E-" : "E+";
    const int a = std::abs(d.exponent);
    if (a < 10) out += '0';
    out += std::to_string(a);
    return out;
  }
  const int n = int(d.digits.size());
  if (d.exponent < 0) {
    out += "0.";
    out.append(size_t(-d.exponent - 1), '0');
    out += d.digits;
  } else if (n <= d.exponent + 1) {
    out += d.digits;
    out.append(size_t(d.exponent + 1 - n), '0');
  } else {
    out.append(d.digits, 0, size_t(d.exponent) + 1);
    out += '.';
    out.append(d.digits, size_t(d.exponent) + 1);
  }
  return out;
}

}  // namespace

std::string formatSingle(float value) { return format(double(value), 7); }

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
