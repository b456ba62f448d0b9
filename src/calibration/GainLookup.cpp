/*
 * Finds the sixteen gains for a board number: in the built-in table first, segment by segment,
 * then in the library file, and failing both it takes the default gains and warns. The eight entry
 * points differ only in the segment they start from. The steps share one Lookup and fill its
 * result, which is moved out at the end.
 */
#include "calibration/GainLookup.h"

#include "calibration/CalLibFile.h"
#include "calibration/SupportLines.h"
#include "platform/vbrt/NumberFormat.h"

namespace vantrel::calibration {

namespace {

// Holds the key, runtime, table and callback by view or reference, so it must not outlive the call
// that made it; only the result is its own.
struct Lookup {
  std::string_view key;
  core::Runtime& runtime;
  const Table& table;
  const BeforeNotConfirmed& beforeNotConfirmed;
  CalibrationResult result;
};

// The scan goes on after a match, since a later usable line replaces an earlier one. An unusable
// line never undoes a match, and its refusal is shown only if no line for the key was usable.
void calibrationLibraryFallback(Lookup& l) {
  bool found = false;
  // What stood in the way, for the warning: the file itself, or the first line for the key
  // that could not be used.
  std::string refusal;
  const CalLibReading file = readCalLibFile(l.runtime.paths().toNative(CalLibFile));
  // A missing file gets its own message first, so refusal stays empty and the warning that follows
  // carries no detail.
  if (file.failure && file.failure->kind == vbrt::ReadFailure::Kind::Missing) {
    l.runtime.messageBox(MessageTitle, messageText(FileNotFoundText));
  } else if (file.failure) {
    refusal = std::string(CalLibFile) + " " + file.failure->reason;
  } else {
    l.result.label6 = versionCaption(file.lines);
    // Line 0 is the header, never a unit. The last usable matching line wins.
    for (size_t i = 1; i < file.lines.size(); ++i) {
      const Record& line = file.lines[i];
      if (line.empty() || line[0] != l.key) continue;
      const UnitLine unit = unitGains(line);
      if (unit.gains) {
        l.result.gains = *unit.gains;
        found = true;
      } else if (refusal.empty()) {
        refusal = std::string(CalLibFile) + ", line " + std::to_string(i + 1) + ": " + unit.refusal;
      }
    }
  }
  if (found) {
    l.result.source = GainSource::LibraryFile;
  } else {
    // In force before the warning goes up.
    l.result.gains = DefaultGains;
    l.result.source = GainSource::Defaults;
    // The callback is optional. It sees the default gains and their source, but label11 is filled
    // only afterwards, by showGains.
    if (l.beforeNotConfirmed) l.beforeNotConfirmed(l.result);
    l.runtime.messageBox(MessageTitle, messageText(NotConfirmedText, refusal));
  }
}

// The engine window labels only the four lowest gains of each channel.
void showGains(Lookup& l) {
  for (size_t k = 0; k < 4; ++k) {
    l.result.label11[k] = vbrt::formatSingle(l.result.gains.red[k]);
    l.result.label11[4 + k] = vbrt::formatSingle(l.result.gains.ir[k]);
  }
}

// Tries segment n, then the higher ones up to SegmentCount: a start at 3 never looks in 1 or 2.
// Each level calls showGains on the way back, writing the same labels again from the settled
// gains.
void searchSegment(int n, Lookup& l) {
  if (const TableEntry* entry = l.table.find(n, l.key)) {
    l.result.gains = entry->gains;
    l.result.source = GainSource::BuiltInTable;
    l.result.segment = n;
  } else if (n < SegmentCount) {
    searchSegment(n + 1, l);
  } else {
    calibrationLibraryFallback(l);
  }
  showGains(l);
}

CalibrationResult searchFrom(int n, std::string_view boardnumber, core::Runtime& runtime, const Table& table,
                             const BeforeNotConfirmed& beforeNotConfirmed) {
  Lookup l{boardnumber, runtime, table, beforeNotConfirmed, {}};
  searchSegment(n, l);
  // A member of a local is not moved implicitly on return; without std::move it would be copied.
  return std::move(l.result);
}

}  // namespace

std::string messageText(std::string_view firstLine, std::string_view detail) {
  std::string text(firstLine);
  text += '\r';
  if (!detail.empty()) {
    text += detail;
    text += '\r';
  }
  text += SupportContactLine;
  text += '\r';
  text += SupportPhoneLine;
  return text;
}

CalibrationResult GetGainValues1(std::string_view k, core::Runtime& r, const Table& t, const BeforeNotConfirmed& b) {
  return searchFrom(1, k, r, t, b);
}
CalibrationResult GetGainValues2(std::string_view k, core::Runtime& r, const Table& t, const BeforeNotConfirmed& b) {
  return searchFrom(2, k, r, t, b);
}
CalibrationResult GetGainValues3(std::string_view k, core::Runtime& r, const Table& t, const BeforeNotConfirmed& b) {
  return searchFrom(3, k, r, t, b);
}
CalibrationResult GetGainValues4(std::string_view k, core::Runtime& r, const Table& t, const BeforeNotConfirmed& b) {
  return searchFrom(4, k, r, t, b);
}
CalibrationResult GetGainValues5(std::string_view k, core::Runtime& r, const Table& t, const BeforeNotConfirmed& b) {
  return searchFrom(5, k, r, t, b);
}
CalibrationResult GetGainValues6(std::string_view k, core::Runtime& r, const Table& t, const BeforeNotConfirmed& b) {
  return searchFrom(6, k, r, t, b);
}
CalibrationResult GetGainValues7(std::string_view k, core::Runtime& r, const Table& t, const BeforeNotConfirmed& b) {
  return searchFrom(7, k, r, t, b);
}
CalibrationResult GetGainValues8(std::string_view k, core::Runtime& r, const Table& t, const BeforeNotConfirmed& b) {
  return searchFrom(8, k, r, t, b);
}

}  // namespace vantrel::calibration
