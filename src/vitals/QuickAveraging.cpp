// Quick averaging: each result step adds to the averages of the quantities its code leaves
// valid, until each has gathered the averaging time; the run ends when four are final.
#include <array>
#include <string>

#include "monitor/Form11.h"
#include "platform/vbrt/NumberFormat.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

// Each result step builds five short-lived records that tie a quantity's running totals in the
// globals to its current reading, text box and number format. The totals are references, so they
// carry over from step to step, while the reading is a copy taken when the record is built. A
// record takes part only if the step's error code leaves its quantity valid and its average is not
// yet final. Once the required averages are final, the run is closed and its times and counts are
// cleared for the next one.
struct Quantity {
  float& time;
  int32_t& count;
  float& sum;
  bool& final;
  float source;
  vb::TextBox& box;
  vb::Color finalColor;
  bool valid;
  std::string (*format)(float mean);
};

std::string distention(float v) { return vbrt::formatFixed(v, 1) + " um"; }
std::string heartRate(float v) { return vbrt::formatFixed(v, 0) + " bpm"; }
std::string saturation(float v) { return vbrt::formatFixed(v, 1) + " %"; }
std::string breathRate(float v) { return vbrt::formatFixed(v, 0) + " brpm"; }

void accumulate(Quantity& q, float beatTime, float averagingSeconds) {
  q.time += beatTime;
  q.sum += q.source;
  // Counted before the division below, so the divisor is at least 1.
  q.count += 1;
  q.box.setForeColor(vb::colors::LightGrey);
  q.box.setText(q.format(q.sum / float(q.count)));
  // At 300 beats per minute a step lasts 0.24 s, so a 10 s averaging time is reached on the 42nd
  // valid step.
  if (q.time >= averagingSeconds) {
    q.final = true;
    // From here the sum field holds the mean itself, which is why a final quantity must not be
    // accumulated again.
    q.sum = q.sum / float(q.count);
    q.box.setForeColor(q.finalColor);
    q.box.setText(q.format(q.sum));
  }
}

}  // namespace

void Form1::UpdateQuickAveraging(float& BeatTime, int32_t& ErrorCodeValue) {
  Globals& g = sys.Globals;
  QuickAverage& a = g.QuickAverage;
  vantrel::Form11& f11 = sys.Form11;
  const int32_t c = ErrorCodeValue;

  // The order matters: the loop below finds breath distention by its index, 1.
  std::array<Quantity, 5> quantities = {{
      {a.AvgPulseDistentionTime, a.AvgPulseDistentionCount, a.AvgPulseDistention, a.PulseDistentionFinal, pulse_amp,
       f11.Text6, vb::colors::Red, pulseDistentionValid(c), distention},
      {a.AvgBreathDistentionTime, a.AvgBreathDistentionCount, a.AvgBreathDistention, a.BreathDistentionFinal, WOB,
       f11.Text15, vb::colors::Blue, breathDistentionValid(c) && g.BreathDistentionEnabled, distention},
      {a.AvgHeartRateTime, a.AvgHeartRateCount, a.AvgHeartRate, a.HeartRateFinal, averagePulse, f11.Text7,
       vb::colors::Red, heartRateValid(c), heartRate},
      {a.AvgSpO2Time, a.AvgSpO2Count, a.AvgSpO2, a.SpO2Final, AveragedSpO2, f11.Text8, vb::colors::Red, spo2Valid(c),
       saturation},
      {a.AvgBreathRateTime, a.AvgBreathRateCount, a.AvgBreathRate, a.BreathRateFinal, BreathRate, f11.Text9,
       vb::colors::Blue, breathRateValid(c), breathRate},
  }};
  for (size_t i = 0; i < quantities.size(); ++i) {
    Quantity& q = quantities[i];
    if (q.valid && !q.final) accumulate(q, BeatTime, g.AveragingSeconds);
    if (i == 1 && !g.BreathDistentionEnabled) {
      // Not measured: final from the start, so it never holds a run back.
      a.BreathDistentionFinal = true;
      f11.Text15.setForeColor(vb::colors::Blue);
      f11.Text15.setText("na");
    }
  }

  // Breath distention is not required, so a run can end while it is still averaging.
  if (!(a.PulseDistentionFinal && a.BreathRateFinal && a.HeartRateFinal && a.SpO2Final)) return;
  sys.runtime().sound().beep();
  // ResultHandOffStage tests this flag, so later steps no longer reach this method.
  g.QuickAveragingActive = false;
  for (Quantity& q : quantities) {
    q.time = 0;
    q.count = 0;
  }
  f11.Command1.setCaption("Run New Diagnostics");
  if (g.AutoRunInProgress) f11.writecontdatatofile();
  g.DiagnosticRunActive = false;
}

}  // namespace vantrel
