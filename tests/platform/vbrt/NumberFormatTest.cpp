#include "platform/vbrt/NumberFormat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <limits>
#include <random>
#include <string>

namespace {

TEST(VbrtNumberFormat, SingleShowsAtMostSevenSignificantDigits) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {33.3f, "33.3"},
      {1.025f, "1.025"},
      {0.5f, "0.5"},
      {-0.5f, "-0.5"},
      {100.0f, "100"},
      {97.25f, "97.25"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {2.0f / 3.0f, "0.6666667"},
      {-1.0f / 3.0f, "-0.3333333"},
      {0.975f - 0.025f * 3, "0.9"},
      {1234567.0f, "1234567"},
      {9999999.0f, "9999999"},
      {0.0001f, "0.0001"},
      {0.000123f, "0.000123"},
      // E notation from 10^7 up and below 10^-4.
      {1e-5f, "1E-05"},
      {-2.5e-7f, "-2.5E-07"},
      {12345678.0f, "1.234568E+07"},
      {1e7f, "1E+07"},
      {99999999.0f, "1E+08"},
      {16777215.0f, "1.677722E+07"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {1.5e-30f, "1.5E-30"},
      {1e-38f, "9.999999E-39"},  // below the normal range: fewer bits, and it shows
      // An exact tie at the seventh digit goes away from zero.
      {1234568.5f, "1234569"},
      {-1234568.5f, "-1234569"},
  };
  for (const Case& c : cases) EXPECT_EQ(vbrt::formatSingle(c.v), c.text) << c.text;
}

TEST(VbrtNumberFormat, DoubleShowsAtMostFifteenSignificantDigits) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {-2.5, "-2.5"},
      {4.35, "4.35"},
      {double(33.3f), "33.2999992370605"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},
      {1234567890123456.0, "1.23456789012346E+15"},
      {0.0001, "0.0001"},
      {1e-5, "1E-05"},
      {1e100, "1E+100"},
      {1e-300, "1E-300"},
      {0.125, "0.125"},
      {0.99999999999999989, "1"},        // rounding carries into the next power of ten
      {99999999999999.99, "100000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(vbrt::formatDouble(c.v), c.text) << c.text;
}

// The digits a text shows and the decimal exponent of its first one: "-0.00125" -> ("125", -3),
// "1.5E+07" -> ("15", 7).
std::pair<std::string, int> shownDigits(const std::string& text) {
  std::string t = text[0] == '-' ? text.substr(1) : text;
  int exponent = 0;
  if (const size_t e = t.find('E'); e != std::string::npos) {
    exponent = std::atoi(t.c_str() + e + 1);
    t.resize(e);
  }
  const size_t point = t.find('.');
  const int intDigits = int(point == std::string::npos ? t.size() : point);
  if (point != std::string::npos) t.erase(point, 1);
  size_t lead = 0;
  while (lead + 1 < t.size() && t[lead] == '0') ++lead;
  exponent += intDigits - 1 - int(lead);
  t.erase(0, lead);
  while (t.size() > 1 && t.back() == '0') t.pop_back();  // a whole number's padding
  return {t, exponent};
}

// The value's full decimal expansion rounded by hand to `sig` digits, halves away from zero,
// trailing zeros dropped.
std::pair<std::string, int> expectedDigits(double v, int sig) {
  char buf[900];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 800);
  const std::string all(buf, r.ptr);
  const size_t e = all.find('e');
  int exponent = std::atoi(all.c_str() + e + 1);
  std::string digits = all.substr(0, 1) + all.substr(2, size_t(sig) - 1);
  if (all[size_t(sig) + 1] >= '5') {
    int i = sig - 1;
    while (i >= 0 && digits[size_t(i)] == '9') digits[size_t(i--)] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    } else {
      ++digits[size_t(i)];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, exponent};
}

// Many values across the range, with the halves and near-halves that rounding gets wrong.
TEST(VbrtNumberFormat, DigitsAreTheCorrectlyRoundedExpansion) {
  std::mt19937_64 gen(5u);
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  std::uniform_int_distribution<int> expo(-40, 40);
  std::vector<double> doubles;
  std::vector<float> singles;
  for (int i = 0; i < 4000; ++i) {
    const double x = unit(gen) * std::pow(10.0, expo(gen));
    doubles.push_back(i % 2 ? -x : x);
    if (std::isfinite(float(x)) && float(x) != 0) singles.push_back(float(x));
    // Halves at the seventh digit, exactly representable as singles and as doubles.
    const double half = (std::floor(unit(gen) * 1e6) + 0.5) * std::pow(2.0, expo(gen) / 4);
    singles.push_back(float(half));
    doubles.push_back(std::floor(unit(gen) * 1e14) + 0.5);
    // Doubles whose shortest text needs 16 or 17 digits.
    doubles.push_back(std::nextafter(x, 0.0));
  }
  for (double v : doubles) {
    ASSERT_EQ(shownDigits(vbrt::formatDouble(v)), expectedDigits(v, 15)) << vbrt::formatDouble(v);
    ASSERT_EQ(vbrt::formatDouble(v)[0] == '-', v < 0);
  }
  for (float v : singles)
    ASSERT_EQ(shownDigits(vbrt::formatSingle(v)), expectedDigits(double(v), 7)) << vbrt::formatSingle(v);
}

// A program-wide locale with a decimal comma (as a German desktop would set) changes nothing.
struct DecimalComma : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(VbrtNumberFormat, FixedShowsExactlyTheDecimalsAskedFor) {
  struct Case {
    double v;
    int decimals;
    const char* text;
  } cases[] = {
      {double(33.88f), 1, "33.9"}, {37.0, 1, "37.0"},  {98.6, 1, "98.6"},   {0.25, 1, "0.2"},
      {0.35, 1, "0.4"},            {-0.04, 1, "0.0"},  {-12.25, 1, "-12.2"}, {2.0, 0, "2"},
      {2.5, 0, "2"},               {120.0, 2, "120.00"}, {1.0, -1, "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(vbrt::formatFixed(c.v, c.decimals), c.text) << c.v << " at " << c.decimals;
}

TEST(VbrtNumberFormat, IgnoresTheLocale) {
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
  const std::string single = vbrt::formatSingle(2.5f), dbl = vbrt::formatDouble(-1234.75), big = vbrt::formatSingle(1e9f);
  std::locale::global(before);
  EXPECT_EQ(single, "2.5");
  EXPECT_EQ(dbl, "-1234.75");
  EXPECT_EQ(big, "1E+09");
}

}  // namespace
