#pragma once
// The start-up lookup of the unit's calibrated gains by the oximeter board's serial key: the
// built-in table segment by segment (first equal key wins), then the calibration library file,
// then the default set with a warning.
//
// The engine window assigns the result:
//   RedGainCal = r.gains.red;  IRGainCal = r.gains.ir;
//   Label11(k).Caption = r.label11[k]  (k = 0 to 7)
//   if (r.label6) Form5.Label6.Caption = *r.label6
// and does the same for gains and version in the BeforeNotConfirmed step, before the warning.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calibration/GainTable.h"
#include "platform/core/Runtime.h"

namespace vantrel::calibration {

inline constexpr std::string_view MessageTitle = "QVT";
inline constexpr std::string_view FileNotFoundText = "Calibration file not found";
inline constexpr std::string_view NotConfirmedText = "Calibration not confirmed";

enum class GainSource { BuiltInTable, LibraryFile, Defaults };

struct CalibrationResult {
  GainSet gains;  // all sixteen, always set
  GainSource source = GainSource::Defaults;
  int segment = 0;  // the built-in segment that held the key; 0 when none did
  // Captions of Label11(0) to Label11(7): red indexes 0 to 3, then infrared indexes 0 to 3.
  std::array<std::string, 8> label11;
  // New caption of the main menu's version label; nothing leaves it as it stands.
  std::optional<std::string> label6;

  bool confirmed() const { return source != GainSource::Defaults; }
};

// Runs just before the "Calibration not confirmed" box, with what is in force by then: the
// default gains, and the file's version when the file was read. The box holds start-up, and the
// engine window must already hold these while the operator reads it.
using BeforeNotConfirmed = std::function<void(const CalibrationResult&)>;

// A warning's text: its first line, the detail when there is one (what was refused, and
// where), then the two support lines, joined by CR alone.
std::string messageText(std::string_view firstLine, std::string_view detail = {});

// Segment n searches its own entries and hands the key on to segment n + 1; the last segment
// falls back to the calibration library file (read through the runtime's path map) and the
// defaults, showing its warnings through the runtime's dialogs before it returns.
CalibrationResult GetGainValues1(std::string_view boardnumber, core::Runtime& runtime,
                                 const Table& table = builtInTable(),
                                 const BeforeNotConfirmed& beforeNotConfirmed = {});
CalibrationResult GetGainValues2(std::string_view boardnumber, core::Runtime& runtime,
                                 const Table& table = builtInTable(),
                                 const BeforeNotConfirmed& beforeNotConfirmed = {});
CalibrationResult GetGainValues3(std::string_view boardnumber, core::Runtime& runtime,
                                 const Table& table = builtInTable(),
                                 const BeforeNotConfirmed& beforeNotConfirmed = {});
CalibrationResult GetGainValues4(std::string_view boardnumber, core::Runtime& runtime,
                                 const Table& table = builtInTable(),
                                 const BeforeNotConfirmed& beforeNotConfirmed = {});
CalibrationResult GetGainValues5(std::string_view boardnumber, core::Runtime& runtime,
                                 const Table& table = builtInTable(),
                                 const BeforeNotConfirmed& beforeNotConfirmed = {});
CalibrationResult GetGainValues6(std::string_view boardnumber, core::Runtime& runtime,
                                 const Table& table = builtInTable(),
                                 const BeforeNotConfirmed& beforeNotConfirmed = {});
CalibrationResult GetGainValues7(std::string_view boardnumber, core::Runtime& runtime,
                                 const Table& table = builtInTable(),
                                 const BeforeNotConfirmed& beforeNotConfirmed = {});
CalibrationResult GetGainValues8(std::string_view boardnumber, core::Runtime& runtime,
                                 const Table& table = builtInTable(),
                                 const BeforeNotConfirmed& beforeNotConfirmed = {});

}  // namespace vantrel::calibration
