#include "shell/PresetsFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "monitor/AlarmLimitChecks.h"
#include "platform/vbrt/NumberFormat.h"
#include "platform/vbrt/NumberParse.h"
#include "platform/vbrt/Quote.h"

namespace vantrel {

namespace {

std::string trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The percentages the alarm window's drop-down lists offer.
bool inPercentList(float v, int from, int to) {
  for (int p = from; p <= to; p += 10)
    if (v == float(p)) return true;
  return false;
}

// A high and a low line (1-based) that the window's checks take as a pair, high first.
struct LimitLines {
  int high, low;
  const char* highName;
  const char* lowName;
  LimitRange range;
};

std::string rangeText(const LimitRange& r) {
  if (r.reciprocal) return "above " + vbrt::formatDouble(r.min) + " and up to " + vbrt::formatDouble(r.max);
  return "from " + vbrt::formatDouble(r.min) + " to " + vbrt::formatDouble(r.max);
}

// Why the window would refuse the pair, naming the first line it would refuse.
std::optional<PresetsProblem> refusedPair(const std::vector<std::string>& lines, const AlarmPresets& p,
                                          const LimitLines& c) {
  const double high = p.numbers[size_t(c.high - 15)], low = p.numbers[size_t(c.low - 15)];
  const auto named = [&](const char* name, int line) {
    return std::string("the ") + name + " " + vbrt::quoted(lines[size_t(line - 1)]);
  };
  const auto outOfRange = [&](const char* name, int line, double v) -> PresetsProblem {
    if (c.range.reciprocal && v > 0 && v <= c.range.max) return {line, named(name, line) + " is too small to divide 1 by"};
    return {line, named(name, line) + " is not " + rangeText(c.range)};
  };
  if (!inLimitRange(c.range, high)) return outOfRange(c.highName, c.high, high);
  if (!highLimitPasses(c.range, high, low))
    return PresetsProblem{c.high, named(c.highName, c.high) + " is below the " + c.lowName + " on line " +
                                      std::to_string(c.low)};
  if (!lowLimitPasses(c.range, low, high)) return outOfRange(c.lowName, c.low, low);
  return std::nullopt;
}

}  // namespace

std::optional<bool> parsePresetFlag(const std::string& text) {
  const std::string t = upper(trimmed(text));
  if (t == "#TRUE#" || t == "TRUE" || t == "-1" || t == "1") return true;
  if (t == "#FALSE#" || t == "FALSE" || t == "0") return false;
  return std::nullopt;
}

PresetsReading parsePresets(const std::vector<std::string>& lines) {
  PresetsReading r;
  if (lines.size() < size_t(kPresetsLines)) {
    r.problem = {int(lines.size()) + 1, "the file has " + std::to_string(lines.size()) + " of its " +
                                            std::to_string(kPresetsLines) + " lines"};
    return r;
  }
  AlarmPresets p;
  for (int i = 0; i < 14; ++i) {
    const auto flag = parsePresetFlag(lines[size_t(i)]);
    if (!flag) {
      r.problem = {i + 1, vbrt::quoted(lines[size_t(i)]) + " is not #TRUE# or #FALSE#"};
      return r;
    }
    p.flags[size_t(i)] = *flag;
  }
  for (int i = 0; i < 14; ++i) {
    // A number line is read for its leading number ("800 um" is 800), as a hand-written file
    // may put a unit after it; only a line with no number in front is unusable.
    const auto number = vbrt::leadingNumber(lines[size_t(14 + i)]);
    if (!number) {
      r.problem = {15 + i, vbrt::quoted(lines[size_t(14 + i)]) + " does not begin with a number"};
      return r;
    }
    p.numbers[size_t(i)] = float(*number);
    // Limits are kept in single precision: a number beyond its range would be in force as infinity.
    if (!std::isfinite(p.numbers[size_t(i)])) {
      r.problem = {15 + i, vbrt::quoted(lines[size_t(14 + i)]) + " is out of range"};
      return r;
    }
  }
  // Lines 15 to 24: limits in force, which the window took only through its checks; the
  // temperature ones are in the unit the file selects (the window converts them with it).
  const LimitLines pairs[] = {
      {15, 16, "pulse distention high limit", "pulse distention low limit", kPulseDistentionRange},
      {17, 18, "heart rate high limit", "heart rate low limit", kHeartRateRange},
      {19, 20, "oxygen saturation high limit", "oxygen saturation low limit", kSpO2Range},
      {21, 22, "breath rate high limit", "breath rate low limit", kBreathRateRange},
      {23, 24, "temperature high limit", "temperature low limit", p.flags[12] ? kTemperatureCRange : kTemperatureFRange},
  };
  for (const LimitLines& pair : pairs) {
    if (auto refused = refusedPair(lines, p, pair)) {
      r.problem = std::move(*refused);
      return r;
    }
  }
  // Lines 25 and 26: percentages from the drop-down lists; 27 and 28: factors, divided into 1.
  if (!inPercentList(p.numbers[10], 70, 140)) {
    r.problem = {25, vbrt::quoted(lines[24]) + " is not one of the too-deep percentages 70 to 140"};
    return r;
  }
  if (!inPercentList(p.numbers[11], 10, 40)) {
    r.problem = {26, vbrt::quoted(lines[25]) + " is not one of the too-light percentages 10 to 40"};
    return r;
  }
  if (auto refused = refusedPair(lines, p, {27, 28, "too-deep rate factor", "too-light rate factor", kRateFactorRange})) {
    r.problem = std::move(*refused);
    return r;
  }
  for (int i = 0; i < 4; ++i) p.ratioTexts[size_t(i)] = trimmed(lines[size_t(24 + i)]);
  r.presets = p;
  return r;
}

std::string presetsProblemMessage(const std::string& fileName, const PresetsProblem& problem) {
  const std::string where = problem.line > 0 ? "line " + std::to_string(problem.line) + ": " : "";
  return "The alarm settings file " + fileName + " cannot be used (" + where + problem.what +
         "). The built-in alarm settings apply; the file is left as it is.";
}

}  // namespace vantrel
