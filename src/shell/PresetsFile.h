#pragma once
// Reading the alarm presets file: 28 lines, first 14 flags, then 14 numbers, each the leading
// number of its line. A file that exists but cannot be used is rejected whole, naming its first
// bad line, so that a half-read file never mixes the operator's settings with defaults.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

inline constexpr int kPresetsLines = 28;

struct AlarmPresets {
  // Lines 1 to 14 (index 0 to 13).
  std::array<bool, 14> flags{};
  // Lines 15 to 28 (index 0 to 13) as numbers.
  std::array<float, 14> numbers{};
  // Lines 25 to 28 as read; the alarm window shows the two factors as they stand.
  std::array<std::string, 4> ratioTexts;
};

struct PresetsProblem {
  int line = 0;  // 1-based; 0 for the file as a whole ("it is a folder, not a file")
  std::string what;
};

struct PresetsReading {
  std::optional<AlarmPresets> presets;
  PresetsProblem problem;  // when presets is empty
};

// Parses a flag line as the writer writes it (#TRUE# / #FALSE#); also accepts TRUE / FALSE and
// the numbers -1, 0 and 1 that a hand-edited file may hold.
std::optional<bool> parsePresetFlag(const std::string& text);

PresetsReading parsePresets(const std::vector<std::string>& lines);

// The "QVT" message for a file that cannot be used; what it quotes of a line is cut short.
std::string presetsProblemMessage(const std::string& fileName, const PresetsProblem& problem);

}  // namespace vantrel
