#pragma once
// Writing the alarm presets file "c:\zar\ZRXpresets.txt" from the alarm window and the limits
// in force: 28 lines, the twelve alarm boxes and the two unit buttons as flags, then the ten
// limits, the two distention percentages and the two rate factors.
#include <array>
#include <string>

namespace vantrel {

class System;

std::array<std::string, 28> presetsFileLines(const System& sys);

// Writes the file whole. It is written beside the old one and renamed over it, so a failure
// part-way leaves the old file as it was; the failure is reported in a "QVT" message naming the
// file and the reason. True when the file was written.
bool writePresetsFile(System& sys);

}  // namespace vantrel
