// Sliding-window smoothing of the recent results, shown in the result readouts before the
// history step shows the unsmoothed ones.
#include <algorithm>
#include <cstdint>

#include "monitor/Form30.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "monitor/ReadoutTexts.h"
#include "monitor/ReadoutsAndHistory.h"
#include "monitor/SmoothingSteps.h"
#include "platform/vbrt/NumberFormat.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

template <class Window>
void shiftIn(Window& w, float newest) {
  // The oldest entry drops out and the length stays: 1, 2, 3 with 4 becomes 2, 3, 4. The window
  // needs at least one element.
  std::copy(w.begin() + 1, w.end(), w.begin());
  w.back() = newest;
}

// Invalid under the entry's error code (the shared validity rule).
bool heartRateInvalid(int32_t code) { return code == 2 || code == 6 || code == 8 || code == 9; }
// The codes that spoil SpO2 and breath rate differ: code 4 spoils SpO2 but not breath rate, and
// code 2 does the opposite.
bool spo2Invalid(int32_t code) { return code >= 4 && code <= 9; }
bool breathRateInvalid(int32_t code) { return code == 2 || code == 3 || (code >= 6 && code <= 9); }

struct ReadoutBoxes {
  vb::TextBox &pd, &bd, &spo2, &hr, &br;
};

void show(const Form1& e, const Globals& g, const ReadoutBoxes& r) {
  const SmoothingWindows& s = g.SmoothingWindows;
  if (e.firstcalcPD) r.pd.setText(readout::distention(s.SmoothedPD));
  if (!g.BreathDistentionEnabled) r.bd.setText("na");
  else if (e.firstcalcBD) r.bd.setText(readout::distention(s.SmoothedBD));
  if (e.firstcalcSpO2) r.spo2.setText(readout::spo2(s.SmoothedSpO2));
  if (e.firstcalcHR) r.hr.setText(readout::heartRate(s.SmoothedHR));
  if (e.firstcalcRR) r.br.setText(readout::breathRate(s.SmoothedBR));
}

}  // namespace

void Form4::Smooth_Data(int32_t& smoothingfactor) {
  Globals& g = sys.Globals;
  const Form1& e = sys.Form1;
  SmoothingWindows& s = g.SmoothingWindows;

  // The windows each take one entry per call, ready or not, so that entries of the same step stay
  // in line; the averages rely on this to pair a value with its SpO2.
  shiftIn(s.SmoothPD, e.pulse_amp);
  shiftIn(s.SmoothHR, e.averagePulse);
  shiftIn(s.SmoothSpO2, e.AveragedSpO2);
  shiftIn(s.SmoothBR, e.BreathRate);
  shiftIn(s.SmoothBD, e.WOB);
  shiftIn(s.SmoothSpO2Bad, spo2Invalid(e.bad_pulse) ? 1.0f : 0.0f);
  shiftIn(s.SmoothBRBad, breathRateInvalid(e.bad_pulse) ? 1.0f : 0.0f);
  shiftIn(s.SmoothHRBad, heartRateInvalid(e.bad_pulse) ? 1.0f : 0.0f);

  // The start is stored so that the next call steps on from it. Heart rate has a separate one,
  // worked out from the length of its own window.
  s.SmoothWindowStart = smoothing::stepWindowStart(s.SmoothWindowStart, int32_t(s.SmoothPD.size()), smoothingfactor);
  s.SmoothHRWindowStart =
      smoothing::stepWindowStart(s.SmoothHRWindowStart, int32_t(s.SmoothHR.size()), smoothingfactor);

  // Entries without an SpO2 (none valid yet) would drag every average toward 0: left out.
  s.SmoothedPD = smoothing::meanWhereKeyed(s.SmoothPD, s.SmoothSpO2, s.SmoothWindowStart);
  s.SmoothedSpO2 = smoothing::meanWhereKeyed(s.SmoothSpO2, s.SmoothSpO2, s.SmoothWindowStart);
  s.SmoothedBR = smoothing::meanWhereKeyed(s.SmoothBR, s.SmoothSpO2, s.SmoothWindowStart);
  s.SmoothedBD = smoothing::meanWhereKeyed(s.SmoothBD, s.SmoothSpO2, s.SmoothWindowStart);
  // Heart rate is its own key, so a step without an SpO2 still counts here if it has a heart rate.
  s.SmoothedHR = smoothing::meanWhereKeyed(s.SmoothHR, s.SmoothHR, s.SmoothHRWindowStart);

  show(e, g, {Text6, Text15, Text8, Text7, Text9});
  vantrel::Form9& basic = sys.Form9;
  show(e, g, {basic.Text6, basic.Text2, basic.Text8, basic.Text7, basic.Text9});
  // Subject 1 is row 0; the range check below keeps subjects outside 1 to 16 from indexing beyond
  // the summary rows.
  const int16_t row = int16_t(g.CurrentSubject - 1);
  if (g.AutoCycleActive && row >= 0 && row < 16) {
    vantrel::Form30& f = sys.Form30;
    show(e, g, {f.Text6(row), f.Text15(row), f.Text8(row), f.Text7(row), f.Text9(row)});
    // The probe's own reading: only subjects 1 to 8 have a core-temperature box.
    if (row < 8)
      f.Text4(row).setText(e.Temperaturecalc != 0.0f ? vbrt::formatFixed(e.Temperaturecalc, 1) : std::string("na"));
  }

  // The history takes its values straight from Form1, not from the averages above. In an auto
  // cycle this call also rewrites the ready values of the summary row without units, but leaves
  // the temperature box as set here.
  UpdateReadoutsAndHistory(sys);
}

}  // namespace vantrel
