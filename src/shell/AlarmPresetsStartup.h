#pragma once
// What the start-up does with the alarm window: its pick lists, its default limit texts, and
// the operator's saved alarm settings (or the built-in ones).
namespace vantrel {

class System;

inline constexpr const char* kPresetsFile = "c:\\zar\\ZRXpresets.txt";

void fillAlarmPickLists(System& sys);
void setDefaultLimitTexts(System& sys);
// Reads the presets file through the engine window's file reader when it exists; a file that
// cannot be used is reported and the built-in settings apply, as when there is none.
void loadAlarmPresets(System& sys);

}  // namespace vantrel
