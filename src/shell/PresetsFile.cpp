#include "shell/PresetsFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/vbrt/NumberParse.h"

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
      r.problem = {i + 1, "\"" + lines[size_t(i)] + "\" is not #TRUE# or #FALSE#"};
      return r;
    }
    p.flags[size_t(i)] = *flag;
  }
  for (int i = 0; i < 14; ++i) {
    // A number line is read for its leading number ("800 um" is 800), as a hand-written file
    // may put a unit after it; only a line with no number in front is unusable.
    const auto number = vbrt::leadingNumber(lines[size_t(14 + i)]);
    if (!number) {
      r.problem = {15 + i, "\"" + lines[size_t(14 + i)] + "\" does not begin with a number"};
      return r;
    }
    p.numbers[size_t(i)] = float(*number);
    // Limits are kept in single precision: a number beyond its range would be in force as infinity.
    if (!std::isfinite(p.numbers[size_t(i)])) {
      r.problem = {15 + i, "\"" + lines[size_t(14 + i)] + "\" is out of range"};
      return r;
    }
  }
  // Lines 25 and 26: percentages from the drop-down lists; 27 and 28: factors, divided into 1.
  if (!inPercentList(p.numbers[10], 70, 140)) {
    r.problem = {25, "\"" + lines[24] + "\" is not one of the too-deep percentages 70 to 140"};
    return r;
  }
  if (!inPercentList(p.numbers[11], 10, 40)) {
    r.problem = {26, "\"" + lines[25] + "\" is not one of the too-light percentages 10 to 40"};
    return r;
  }
  for (int i = 12; i < 14; ++i) {
    const float factor = p.numbers[size_t(i)];
    const char* fault = !(factor > 0) ? "is not above 0" : !std::isfinite(1.0f / factor) ? "is too small" : nullptr;
    if (fault) {
      r.problem = {15 + i, "the factor \"" + lines[size_t(14 + i)] + "\" " + fault};
      return r;
    }
  }
  for (int i = 0; i < 4; ++i) p.ratioTexts[size_t(i)] = trimmed(lines[size_t(24 + i)]);
  r.presets = p;
  return r;
}

std::string presetsProblemMessage(const std::string& fileName, const PresetsProblem& problem) {
  return "The alarm settings file " + fileName + " cannot be used (line " + std::to_string(problem.line) +
         ": " + problem.what + "). The built-in alarm settings apply; the file is left as it is.";
}

}  // namespace vantrel
