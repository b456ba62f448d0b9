// The quick-averaging diagnostics window: starting a run by hand or by the auto-run timer, the
// averaging time-out, and the diagnostics file the averaged data sets are written to.
#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <string>

#include "monitor/Form11.h"
#include "monitor/Form4.h"
#include "platform/vbrt/DateTime.h"
#include "platform/vbrt/NumberParse.h"
#include "platform/vbrt/Round.h"
#include "platform/vbrt/TextFile.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {
namespace {

constexpr vb::Color kInvalidGrey = vb::colors::LightGrey;
constexpr vb::Color kExecutingYellow = vb::colors::Yellow;
constexpr vb::Color kActiveGreen = 0x00C000;
constexpr vb::Color kChosenGreen = 0x80FF80;
constexpr vb::Color kIntervalGrey = vb::colors::Silver;
constexpr float kSliderStep = 5;  // seconds

std::array<vb::TextBox*, 5> resultBoxes(Form11& f) { return {&f.Text6, &f.Text15, &f.Text7, &f.Text8, &f.Text9}; }

// Serves both as the progress text and as the "0" of a cancelled run; either way the text turns
// grey.
void showInResultBoxes(Form11& f, const char* text) {
  for (vb::TextBox* t : resultBoxes(f)) {
    t->setText(text);
    t->setForeColor(kInvalidGrey);
  }
}

}  // namespace

// Both are noted when a run starts, so the row written at its end names the subject it began with
// even if the current subject has changed since.
void Form11::takeSubjectAndTemperature() {
  sys.Globals.DiagnosticSubjectNumber = sys.Globals.CurrentSubject;
  sys.Globals.DiagnosticCoreTemperature = sys.Form1.Temperaturecalc;
}

// Clears the sums, times and counts of the previous run before averaging is switched on, so
// nothing old enters the new averages. It does not arm the time-out; callers do that with
// armTimeout afterwards.
void Form11::startRun() {
  Globals& g = sys.Globals;
  QuickAverage& q = g.QuickAverage;
  g.DataSetWritten = false;
  q.AvgPulseDistentionTime = q.AvgBreathDistentionTime = q.AvgHeartRateTime = q.AvgSpO2Time = q.AvgBreathRateTime = 0;
  q.AvgPulseDistentionCount = q.AvgBreathDistentionCount = q.AvgHeartRateCount = q.AvgSpO2Count =
      q.AvgBreathRateCount = 0;
  q.AvgPulseDistention = q.AvgBreathDistention = q.AvgHeartRate = q.AvgSpO2 = q.AvgBreathRate = 0;
  q.PulseDistentionFinal = false;
  // In awake mode this flag keeps its earlier value, so it says nothing about the present run;
  // writeRow and User2_RunBlock both look at AwakeMode as well.
  if (!g.AwakeMode) q.BreathDistentionFinal = false;
  q.HeartRateFinal = q.SpO2Final = q.BreathRateFinal = false;
  // The slider moves freely; the averaging time is taken in its steps.
  const float seconds = std::round(CSlider1.value() / kSliderStep) * kSliderStep;
  // 17 seconds becomes 15 and 18 becomes 20. Rounding can overshoot the slider's end, as a maximum
  // of 63 would give 65, hence the clamp.
  g.AveragingSeconds = std::clamp(seconds, CSlider1.min(), CSlider1.max());
  g.QuickAveragingActive = true;
  showInResultBoxes(*this, "Processing...");
}

void Form11::armTimeout() {
  const Globals& g = sys.Globals;
  // Three times the averaging time, or six times for an awake subject, in milliseconds: 20 seconds
  // gives 60000 or 120000. It reads AveragingSeconds, so startRun must have run before.
  Timer2.setInterval(int32_t(g.AveragingSeconds * (g.AwakeMode ? 6 : 3) * 1000));
  Timer2.setEnabled(true);
}

// Returns true with the name stored and Option1 selected, so later writes append to that file. On
// cancel it returns false with "New File" selected and appending disabled.
bool Form11::chooseNewFile() {
  CbFileSaveDlg1.setFileName("C:\\zar\\Kavid Text Files\\Diagnostic " + vbrt::formatStamp(vbrt::localNow()) + ".txt");
  CbFileSaveDlg1.setExtension("txt");
  if (!CbFileSaveDlg1.show()) {
    // The handler is called directly to undo the run's state; the flag it raises is lowered again
    // straight away.
    CbFileSaveDlg1_Cancel();
    sys.Globals.DiagnosticFileDialogCancelled = false;
    Option2.setValue(true);
    Option1.setValue(false);
    Option1.setEnabled(false);
    sys.Globals.DataSetWritten = false;
    return false;
  }
  DiagnosticFileName = CbFileSaveDlg1.fileName();
  Option1.setEnabled(true);
  Option1.setValue(true);  // clears "New File"
  Label2.setCaption(DiagnosticFileName);
  return true;
}

// With create the file is started afresh and gets the three heading lines, otherwise it is
// appended to; withRow adds the current averages. Callers change the count and DataSetWritten only
// when this returns true.
bool Form11::writeRow(bool create, bool withRow, bool manual) {
  const Globals& g = sys.Globals;
  const QuickAverage& q = g.QuickAverage;
  // An average that never became final is written as 0, whatever it had reached. Halves round to
  // even, so a heart rate of 72.5 is written as 72.
  const auto value = [](bool final, float avg, int decimals) { return final ? float(vbrt::roundHalfEven(avg, decimals)) : 0.0f; };
  try {
    vbrt::TextFileWriter file(sys.runtime(), sys.runtime().paths().toNative(DiagnosticFileName),
                              create ? vbrt::TextFileWriter::Mode::Output : vbrt::TextFileWriter::Mode::Append);
    if (create) {
      // The blank first column stands above the date and time that begin each row.
      const char* const header[3][8] = {
          {"", "Subject", "Pulse", "Breath", "Heart", "Arterial O2", "Breath", "Core"},
          {"", "Number", "Distention", "Distention", "Rate", "Saturation", "Rate", "Temperature"},
          {"", "#", "(um)", "(um)", "(bpm)", "(%)", "(brpm)", "(C/F)"}};
      for (const auto& line : header) {
        vbrt::WriteRecord r;
        for (const char* t : line) r.text(t);
        file.write(r);
      }
    }
    if (withRow) {
      const vbrt::LocalDateTime now = vbrt::localNow();
      // A row written by hand for an awake subject has no breath distention.
      const bool breathDistention = q.BreathDistentionFinal && !(manual && g.AwakeMode);
      file.write(vbrt::WriteRecord()
                     .text(vbrt::formatLongDate(now) + " " + vbrt::formatLongTime(now))
                     .number(g.DiagnosticSubjectNumber)
                     .number(value(q.PulseDistentionFinal, q.AvgPulseDistention, 1))
                     .number(value(breathDistention, q.AvgBreathDistention, 1))
                     .number(value(q.HeartRateFinal, q.AvgHeartRate, 0))
                     .number(value(q.SpO2Final, q.AvgSpO2, 1))
                     .number(value(q.BreathRateFinal, q.AvgBreathRate, 0))
                     .number(float(vbrt::roundHalfEven(g.DiagnosticCoreTemperature, 1))));
    }
    // Kept inside the try, so a FileError raised while finishing is reported like one raised while
    // writing.
    file.finish();
    return true;
  } catch (const vbrt::FileError& e) {
    sys.runtime().messageBox("QVT", "The diagnostics file " + DiagnosticFileName + " could not be written: " + e.what());
    return false;
  }
}

void Form11::Command1_Click() {
  Globals& g = sys.Globals;
  if (g.AutoRunInProgress) return;
  takeSubjectAndTemperature();
  g.DataSetWritten = false;
  // Marks a run started by hand. AutoRunInProgress stays false, so User2_RunBlock does not write
  // its result; that is left to Command3_Click.
  g.DiagnosticRunActive = true;
  startRun();
  armTimeout();
}

void Form11::Command3_Click() {
  Globals& g = sys.Globals;
  if (g.DataSetWritten) sys.runtime().messageBox("QVT", "This data set has already been written to file");
  // Separate from the message, because a write during an auto run is ignored without a word.
  if (g.AutoRunInProgress || g.DataSetWritten) return;
  if (Option2.value()) {
    // The count becomes "1" once the set is in the new file, not before the dialog: a
    // cancelled or failed file must not show a set as counted.
    if (!chooseNewFile()) return;
    if (!writeRow(true, true, true)) {
      // Nothing was created: the next write asks for a new file again.
      Option2.setValue(true);
      Option1.setEnabled(false);
      return;
    }
    Text1.setText("1");
  } else {
    if (!writeRow(false, true, true)) return;
    Text1.setText(std::to_string(int32_t(vbrt::val(Text1.text())) + 1));
  }
  // Blocks a second row for the same data; the next startRun lifts it.
  g.DataSetWritten = true;
}

// Starts the first run of a series and, for a new file, creates it with its headings only. The row
// follows when the run ends, through User2_RunBlock.
void Form11::Command5_Click() {
  Globals& g = sys.Globals;
  g.AutoRunInProgress = true;
  Option2.setEnabled(false);
  Text2.setVisible(true);
  Text2.setText("Auto Run Diagnostic is Executing");
  Text2.setBackColor(kExecutingYellow);
  takeSubjectAndTemperature();
  for (vb::OptionButton* o : {&Option4, &Option5, &Option6}) o->setBackColor(o->value() ? kChosenGreen : kIntervalGrey);
  startRun();
  // Option2 was disabled above but keeps its value, which still tells whether a new file is
  // wanted.
  if (Option2.value()) {
    // The file holds no data set yet; writecontdatatofile counts up from here.
    Text1.setText("0");
    if (!chooseNewFile()) return;
    if (!writeRow(true, false, false)) {
      // As a cancelled dialog: the auto run ends before it began.
      CbFileSaveDlg1_Cancel();
      g.DiagnosticFileDialogCancelled = false;
      Option2.setValue(true);
      Option1.setEnabled(false);
      Option2.setEnabled(true);
      return;
    }
  }
  // 15, 10 or 5 minutes in milliseconds. Timer1 spaces the runs of the series, while Timer2, armed
  // below, limits the single run.
  Timer1.setInterval(Option6.value() ? 900000 : Option5.value() ? 600000 : 300000);
  Timer1.setEnabled(true);
  armTimeout();
}

// Ends the series but leaves Timer2 and the averaging alone, so a run under way still goes to its
// end. With AutoRunInProgress false its result is no longer written automatically.
void Form11::Command4_Click() {
  sys.Globals.AutoRunInProgress = false;
  Timer1.setReset(true);
  Timer1.setEnabled(false);
  Text2.setVisible(false);
  for (vb::OptionButton* o : {&Option4, &Option5, &Option6}) o->setBackColor(kIntervalGrey);
  Option2.setEnabled(true);
}

void Form11::Command2_Click() {
  Hide();
  sys.Form4.Show();
}

// Begins a further run of the series the way Command5_Click begins the first, but leaves the file
// and Timer1 as they are.
void Form11::User1_RunBlock() {
  takeSubjectAndTemperature();
  Text2.setText("Auto Run Diagnostic is Executing");
  Text2.setBackColor(kExecutingYellow);
  sys.Globals.AutoRunInProgress = true;
  startRun();
  armTimeout();
}

// Closes a run, whether its averages are complete or not: an auto run's row is written, unfinished
// quantities show 0, and averaging and its time-out stop.
void Form11::User2_RunBlock() {
  Globals& g = sys.Globals;
  const QuickAverage& q = g.QuickAverage;
  // Has to come first in an auto run, as writecontdatatofile itself clears AutoRunInProgress.
  if (g.AutoRunInProgress && Option1.value()) writecontdatatofile();
  const std::pair<vb::TextBox*, bool> boxes[] = {{&Text6, q.PulseDistentionFinal},
                                                 {&Text15, q.BreathDistentionFinal || g.AwakeMode},
                                                 {&Text7, q.HeartRateFinal},
                                                 {&Text8, q.SpO2Final},
                                                 {&Text9, q.BreathRateFinal}};
  for (const auto& [box, final] : boxes)
    if (!final) box->setText("0");
  User2.setOutput(core::Value(true));
  g.QuickAveragingActive = false;
  Timer2.setReset(true);
  Timer2.setEnabled(false);
}

// Appends the auto run's row. A failed write leaves the count as it was, but the run is closed all
// the same.
void Form11::writecontdatatofile() {
  Globals& g = sys.Globals;
  if (writeRow(false, true, false)) {
    Text1.setText(std::to_string(int32_t(vbrt::val(Text1.text())) + 1));
    g.DataSetWritten = true;
  }
  Timer2.setReset(true);
  Timer2.setEnabled(false);
  // False between the runs of a series too, which lets Command1_Click start a run by hand in the
  // meantime. The green text shows that the series itself goes on.
  g.AutoRunInProgress = false;
  Text2.setText("Auto Run Diagnostic is Active");
  Text2.setBackColor(kActiveGreen);
}

// Also called directly by chooseNewFile and Command5_Click. It takes back what startRun and the
// start of a series set up; in Command5_Click this happens before either timer is armed for the
// new series.
void Form11::CbFileSaveDlg1_Cancel() {
  Globals& g = sys.Globals;
  g.DiagnosticFileDialogCancelled = true;
  g.AutoRunInProgress = false;
  Text2.setVisible(false);
  Timer1.setReset(true);
  Timer1.setEnabled(false);
  g.QuickAveragingActive = false;
  showInResultBoxes(*this, "0");
}

}  // namespace vantrel
