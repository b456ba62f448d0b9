/*
 * Publishes one result step: it formats the results held in Form1 for the readouts of Form4 and
 * Form9, fills the summary row in Form30 during an auto cycle, and appends the step to the trend
 * history. Flags in Form1 decide whether a measured value is written; where one is false, the old
 * text or the previous history entry stands. The history series are shifted together, one place
 * per step, so that an index means the same step across them.
 */
#include "monitor/ReadoutsAndHistory.h"

#include <algorithm>
#include <string>

#include "monitor/Form30.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "platform/vbrt/DateTime.h"
#include "platform/vbrt/NumberFormat.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

// The five results with their texts; a value whose flag is false is not written, so its
// readout keeps the last text it showed.
struct Readouts {
  vb::TextBox* pulseDistention;
  vb::TextBox* breathDistention;
  vb::TextBox* spo2;
  vb::TextBox* heartRate;
  vb::TextBox* breathRate;
};

void showReadouts(const Form1& e, const Globals& g, const Readouts& r, bool units) {
  // With units, a pulse_amp of 12.34 shows as "12.3 um"; without them, as "12.3".
  auto text = [units](std::string number, const char* unit) { return units ? number + unit : number; };
  if (e.firstcalcPD) r.pulseDistention->setText(text(vbrt::formatFixed(e.pulse_amp, 1), " um"));
  // The switch is tested before the flag, so "na" replaces an old number even when no new value is
  // ready.
  if (!g.BreathDistentionEnabled) r.breathDistention->setText("na");
  else if (e.firstcalcBD) r.breathDistention->setText(text(vbrt::formatFixed(e.WOB, 1), " um"));
  if (e.firstcalcSpO2) r.spo2->setText(text(vbrt::formatFixed(e.AveragedSpO2, 1), " %"));
  if (e.firstcalcHR) r.heartRate->setText(text(vbrt::formatFixed(e.averagePulse, 0), " bpm"));
  if (e.firstcalcRR) r.breathRate->setText(text(vbrt::formatFixed(e.BreathRate, 0), " brpm"));
}

void showSummaryRow(System& sys) {
  const Globals& g = sys.Globals;
  vantrel::Form30& f = sys.Form30;
  // The rows are recoloured on each call, which clears the green of the previous subject when the
  // cycle moves on.
  for (int16_t i = 0; i < 16; ++i) {
    const vb::Color rowColor = g.AutoCycleSubjects[size_t(i)] < 1 ? vb::colors::LightGrey : vb::colors::WindowBackground;
    for (vb::TextBox* t : {&f.Text10(i), &f.Text6(i), &f.Text15(i), &f.Text8(i), &f.Text7(i), &f.Text9(i)})
      t->setBackColor(rowColor);
    if (i < 8) f.Text4(i).setBackColor(rowColor);
  }
  // Subjects count from 1 and rows from 0, so subject 16 is row 15. A subject of 0 or 17 gives -1
  // or 16 and ends here, with no row marked.
  const int16_t row = int16_t(g.CurrentSubject - 1);
  if (row < 0 || row >= 16) return;
  for (vb::TextBox* t : {&f.Text10(row), &f.Text6(row), &f.Text15(row), &f.Text8(row), &f.Text7(row), &f.Text9(row)})
    t->setBackColor(vb::colors::Green);
  if (row < 8) f.Text4(row).setBackColor(vb::colors::Green);
  f.Text10(row).setText(std::to_string(g.CurrentSubject));
  showReadouts(sys.Form1, g, {&f.Text6(row), &f.Text15(row), &f.Text8(row), &f.Text7(row), &f.Text9(row)}, false);
}

// Invalid flags of a history entry by its error code, 1 for invalid: pulse distention,
// breath distention, heart rate, SpO2, breath rate.
struct InvalidFlags {
  int32_t pd, bd, hr, spo2, br;
};

InvalidFlags invalidFlags(int32_t code) {
  auto bad = [](bool valid) { return valid ? int32_t(0) : int32_t(1); };
  return {bad(pulseDistentionValid(code)), bad(breathDistentionValid(code)), bad(heartRateValid(code)),
          bad(spo2Valid(code)), bad(breathRateValid(code))};
}

// The newest entry sits at 999; element 1000 is never written.
constexpr size_t kNewest = kTrendHistorySize - 2;
static_assert(TrendTimeSeries::size() == kTrendHistorySize);

template <class T>
void shiftDown(TrendHistory::Series<T>& s) {
  // Moves elements 1 to 999 down to 0 to 998, dropping the oldest. Element 999 keeps its number,
  // which is what lets a value that is not ready repeat. The ranges overlap, which is allowed
  // because the destination starts before the source.
  std::move(s.begin() + 1, s.begin() + kNewest + 1, s.begin());
}

void appendHistory(const Form1& e, Globals& g) {
  TrendHistory& h = g.TrendHistory;
  h.HistTime.shiftIn(vbrt::formatHms(vbrt::localNow()));
  shiftDown(h.HistSpO2);
  shiftDown(h.HistMarker);
  shiftDown(h.HistHeartRate);
  shiftDown(h.HistPulseDist);
  shiftDown(h.HistActivity);
  shiftDown(h.HistMotion);
  shiftDown(h.HistBreathRate);
  shiftDown(h.HistBreathDist);
  shiftDown(h.HistErrorCode);
  shiftDown(h.HistPDBad);
  shiftDown(h.HistBDBad);
  shiftDown(h.HistHRBad);
  shiftDown(h.HistSpO2Bad);
  shiftDown(h.HistBRBad);

  // A value not valid yet repeats the previous entry (still in 999 after the shift).
  if (e.firstcalcSpO2) h.HistSpO2[kNewest] = e.AveragedSpO2;
  h.HistMarker[kNewest] = e.filespike;
  if (e.firstcalcHR) h.HistHeartRate[kNewest] = e.averagePulse;
  if (e.firstcalcPD) h.HistPulseDist[kNewest] = e.pulse_amp;
  // Activity has no flag of its own and follows that of pulse distention.
  if (e.firstcalcPD) h.HistActivity[kNewest] = g.ActivityValue;
  if (e.firstcalcRR) h.HistBreathRate[kNewest] = e.BreathRate;
  if (!g.BreathDistentionEnabled) h.HistBreathDist[kNewest] = 0;
  else if (e.firstcalcBD) h.HistBreathDist[kNewest] = e.WOB;
  // Written without a flag check: the code, the motion and the invalid marks describe this step
  // even where the value beside them is a repeat.
  h.HistErrorCode[kNewest] = e.bad_pulse;
  h.HistMotion[kNewest] = g.MotionDetected;
  const InvalidFlags bad = invalidFlags(e.bad_pulse);
  h.HistPDBad[kNewest] = bad.pd;
  h.HistBDBad[kNewest] = bad.bd;
  h.HistHRBad[kNewest] = bad.hr;
  h.HistSpO2Bad[kNewest] = bad.spo2;
  h.HistBRBad[kNewest] = bad.br;
}

}  // namespace

void UpdateReadoutsAndHistory(System& sys) {
  Globals& g = sys.Globals;
  const Form1& e = sys.Form1;
  vantrel::Form4& f4 = sys.Form4;
  vantrel::Form9& f9 = sys.Form9;
  showReadouts(e, g, {&f4.Text6, &f4.Text15, &f4.Text8, &f4.Text7, &f4.Text9}, true);
  showReadouts(e, g, {&f9.Text6, &f9.Text2, &f9.Text8, &f9.Text7, &f9.Text9}, true);
  if (g.AutoCycleActive) showSummaryRow(sys);
  appendHistory(e, g);
}

}  // namespace vantrel
