// The number texts are built from the shortest text to_chars gives, and a single of the usual
// range from its bits alone. The former way, kept here as the reference, rounded with a second
// to_chars at the precision asked for and fell back on the full expansion for a 5 at the cut;
// both must give the same text for every value.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vbrt/NumberFormat.h"

namespace {

namespace reference {

struct Digits {
  char digits[32];
  int count = 0;
  int exponent = 0;
};

void parseScientific(const char* text, const char* end, Digits& d) {
  d.count = 0;
  const char* p = text;
  for (; p != end && *p != 'e'; ++p)
    if (*p != '.' && d.count < int(sizeof d.digits)) d.digits[d.count++] = *p;
  int exponent = 0;
  const bool negative = p + 1 != end && p[1] == '-';
  std::from_chars(p + 2, end, exponent);
  d.exponent = negative ? -exponent : exponent;
}

void trimZeros(Digits& d) {
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
}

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
  static constexpr int kExact = 800;
  char exact[kExact + 16];
  auto x = std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::scientific, kExact);
  const std::string_view all(exact, size_t(x.ptr - exact));
  const size_t xe = all.find('e');
  const std::string_view rest = all.substr(size_t(sig) + 2, xe - size_t(sig) - 2);
  const bool tie = exact[sig + 1] == '5' && rest.find_first_not_of('0') == std::string_view::npos;
  if (!tie) {
    parseScientific(buf, r.ptr, d);
    trimZeros(d);
    return d;
  }
  parseScientific(exact, x.ptr, d);
  d.count = sig;
  addLastPlace(d);
  trimZeros(d);
  return d;
}

Digits roundedDigits(double magnitude, int sig) {
  Digits d;
  char buf[64];
  if (sig >= 15) {
    auto s = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    parseScientific(buf, s.ptr, d);
    if (d.count <= sig) {
      trimZeros(d);
      return d;
    }
  }
  auto p = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, sig);
  parseScientific(buf, p.ptr, d);
  const char next = d.digits[sig];
  if (next == '5') return exactRounding(magnitude, sig);
  d.count = sig;
  if (next > '5') addLastPlace(d);
  trimZeros(d);
  return d;
}

std::string format(double value, int sig) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  if (value == 0.0) return "0";
  const Digits d = roundedDigits(std::fabs(value), sig);
  char out[40];
  int n = 0;
  auto put = [&](char c) { out[n++] = c; };
  auto putDigits = [&](int from, int to) {
    for (int i = from; i < to; ++i) put(d.digits[i]);
  };
  if (value < 0) put('-');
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

}  // namespace reference

std::string referenceSingle(float v) { return reference::format(double(v), 7); }
std::string referenceDouble(double v) { return reference::format(v, 15); }

constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(VbrtNumberFormatShortestPath, HardValuesReadAsBefore) {
  const std::vector<double> doubles = {
      0.0, -0.0, 0.1, -0.1, 0.3, 1.0 / 3, 2.0 / 3,
      1e15, 1e16, 1e15 - 1, 1e15 + 1, 1e16 - 2, 1e16 + 2, 999999999999999.0, 999999999999999.5,
      9999999999999995.0, 99999999999999.99, 0.99999999999999989, 0.99999999999999994,
      1e-4, 1e-5, 0.000099999999999999991, 1.0000000000000005, 1.000000000000005, 2.000000000000005,
      123456789012345.5, 1234567890123456.0, 0.1 + 0.2, 4.35, 1e100, 1e-300, 1e308,
      std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
      std::numeric_limits<double>::denorm_min(), 4.9406564584124654e-320, 2.2250738585072009e-308,
      1.2345e-310, -1.2345e-310, double(33.3f), double(1e-38f), -98765.4321, 5e-324,
      std::numeric_limits<double>::quiet_NaN(), kInf, -kInf,
  };
  for (double v : doubles) {
    EXPECT_EQ(vbrt::formatDouble(v), referenceDouble(v)) << v;
    EXPECT_EQ(vbrt::formatDouble(-v), referenceDouble(-v)) << -v;
  }
  const std::vector<float> singles = {
      0.0f, -0.0f, 0.1f, 33.3f, 1.025f, 1.0f / 3, 2.0f / 3, 9999999.0f, 9999999.5f, 99999995.0f,
      99999999.0f, 1e7f, 12345678.0f, 1234567.5f, 1234568.5f, 12345675.0f, 12345665.0f, 16777215.0f,
      16777216.0f, 0.99999997f, 0.99999994f, 1e-4f, 1e-5f, 0.000099999997f, 9.9999995e-5f,
      kFloatMax, std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), 1e-38f,
      1e-40f, 1.5e-30f, 3e38f, 0.025f, 97.125f, 2.5e-7f,
      std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
  };
  for (float v : singles) {
    EXPECT_EQ(vbrt::formatSingle(v), referenceSingle(v)) << v;
    EXPECT_EQ(vbrt::formatSingle(-v), referenceSingle(-v)) << -v;
  }
}

// Every bit pattern is as likely, so every binade, subnormals and all, is covered; the halves
// at the cut come from values built on them.
TEST(VbrtNumberFormatShortestPath, RandomValuesReadAsBefore) {
  std::mt19937_64 gen(11u);
  for (int i = 0; i < 200000; ++i) {
    const uint64_t bits = gen();
    const double d = std::bit_cast<double>(bits);
    ASSERT_EQ(vbrt::formatDouble(d), referenceDouble(d)) << bits;
    const float f = std::bit_cast<float>(uint32_t(bits));
    ASSERT_EQ(vbrt::formatSingle(f), referenceSingle(f)) << uint32_t(bits);
  }
  // Halves and near-halves at the seventh and the fifteenth digit, and short decimals.
  std::uniform_int_distribution<int64_t> seven(1000000, 9999999), fifteen(100000000000000, 999999999999999);
  std::uniform_int_distribution<int> scale(-12, 12);
  for (int i = 0; i < 50000; ++i) {
    const double p = std::pow(10.0, scale(gen));
    const double half7 = (double(seven(gen)) + 0.5) * p;
    for (float f : {float(half7), std::nextafter(float(half7), 0.0f), std::nextafter(float(half7), kFloatMax)})
      ASSERT_EQ(vbrt::formatSingle(f), referenceSingle(f)) << f;
    const double half15 = double(fifteen(gen)) + 0.5;
    for (double d : {half15, half15 * p, double(seven(gen)) / p, std::nextafter(half15 * p, kInf)})
      ASSERT_EQ(vbrt::formatDouble(d), referenceDouble(d)) << d;
  }
}

// The singles from 1E-04 to 1E+07, whose digits come from integer arithmetic on the bits: a
// random sweep of the range, and every single within a few thousand steps of each power of
// ten and of the range's ends, where the decimal exponent and the carry change.
TEST(VbrtNumberFormatShortestPath, SinglesOfTheUsualRangeReadAsBefore) {
  std::mt19937 gen(17u);
  const uint32_t from = std::bit_cast<uint32_t>(1e-4f) - 4000, to = std::bit_cast<uint32_t>(1e7f) + 4000;
  std::uniform_int_distribution<uint32_t> bits(from, to);
  for (int i = 0; i < 300000; ++i) {
    const float f = std::bit_cast<float>(bits(gen));
    ASSERT_EQ(vbrt::formatSingle(f), referenceSingle(f)) << f;
    ASSERT_EQ(vbrt::formatSingle(-f), referenceSingle(-f)) << -f;
  }
  for (float p = 1e-5f; p <= 1e8f; p *= 10.0f) {
    const uint32_t at = std::bit_cast<uint32_t>(p);
    for (uint32_t b = at - 3000; b != at + 3000; ++b) {
      const float f = std::bit_cast<float>(b);
      ASSERT_EQ(vbrt::formatSingle(f), referenceSingle(f)) << f;
    }
  }
  // Halves at the seventh digit across the range.
  for (int e = -4; e <= 6; ++e)
    for (int64_t n = 1000000; n < 10000000; n += 9973) {
      const float f = float((double(n) + 0.5) * std::pow(10.0, e - 6));
      ASSERT_EQ(vbrt::formatSingle(f), referenceSingle(f)) << f;
    }
}

}  // namespace
