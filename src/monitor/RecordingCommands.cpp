// The recording buttons: "Start Recording Data" on the monitoring window, the file-type window's
// choices, "Mark Trend File" on both monitoring windows, and the WinDaq writer's error event.
#include "monitor/Form26.h"
#include "monitor/Form4.h"
#include "monitor/Form8.h"
#include "monitor/Form9.h"
#include "monitor/TrendRecording.h"
#include "state/System.h"

namespace vantrel {
namespace {

void keepTemperatureWindowInFront(System& sys) {
  if (sys.Globals.TemperatureWindowOpen) sys.Form26.Show();
}

// "Text File" and "Windaq File": one recording of each kind at most.
void startRecording(System& sys, bool alreadyRecording, void (*start)(System&)) {
  keepTemperatureWindowInFront(sys);
  sys.Form4.setEnabled(true);
  if (alreadyRecording) return;
  start(sys);
  sys.Form8.Hide();
  keepTemperatureWindowInFront(sys);
}

}  // namespace

void Form4::Command10_Click() {
  const Globals& g = sys.Globals;
  if (!g.TextRecordingActive && !g.WinDaqRecordingActive) {
    sys.Form8.Show();
    setEnabled(false);
    return;
  }
  StopTrendRecording(sys);
  setEnabled(true);
  sys.Form8.Hide();
}

void Form4::Command4_Click() { MarkTrendFile(sys); }
void Form9::Command4_Click() { MarkTrendFile(sys); }
void Form4::WriteDataqFile1_WriterError(int32_t code) { WindaqWriterError(sys, code); }

void Form8::Command1_Click() { startRecording(sys, sys.Globals.TextRecordingActive, StartTextTrendFile); }
void Form8::Command2_Click() { startRecording(sys, sys.Globals.WinDaqRecordingActive, StartWindaqTrendFile); }

void Form8::Command3_Click() {
  Hide();
  sys.Form4.Show();
  sys.Form4.setEnabled(true);
  keepTemperatureWindowInFront(sys);
}

}  // namespace vantrel
