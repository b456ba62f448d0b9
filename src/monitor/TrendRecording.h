#pragma once
// Trend recording: the text trend file and the WinDaq trend file, written a block of records at
// a time as the hub fills the shared trend block, and the marks set into them.
#include <cstdint>
#include <memory>
#include <string>

#include "acquisition/TrendWriters.h"
#include "platform/core/Runtime.h"
#include "platform/vbrt/TextFile.h"

namespace vantrel {

class System;

// Start a recording: rate, block and name, the save dialog, then the file.
void StartTextTrendFile(System& sys);
void StartWindaqTrendFile(System& sys);
// Ends every recording, text first. The records stored since the last full block are written
// first, so nothing recorded is lost.
void StopTrendRecording(System& sys);
// "Mark Trend File" on either monitoring window.
void MarkTrendFile(System& sys);
// The WinDaq writer's error event.
void WindaqWriterError(System& sys, int32_t code);

// A value on a WinDaq trend channel whose scale is 0 to 2 x centre: -32767 at 0, 0 at the centre,
// 32767 at the full scale; rounded half to even and clipped to the 16-bit range.
int16_t windaqCode(double value, double centre);

// The open text trend file. While a recording runs it is registered with the runtime, newest,
// so the end of the program writes the last records into both files before they close.
class TrendRecorder final : public core::OpenFile {
 public:
  explicit TrendRecorder(System& sys) : sys_(sys) {}
  ~TrendRecorder() override;
  TrendRecorder(const TrendRecorder&) = delete;
  TrendRecorder& operator=(const TrendRecorder&) = delete;

  std::unique_ptr<vbrt::TextFileWriter> text;
  // The text file's name as the operator chose it; the WinDaq writer keeps its own.
  std::string textPath;
  // After a file was opened: this stays the newest open file.
  void keepNewest();
  void close() override;

 private:
  System& sys_;
};

}  // namespace vantrel
