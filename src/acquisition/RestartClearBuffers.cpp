#include "acquisition/RestartClearBuffers.h"

#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

// The error-code level of the vital-sign outputs: the hub rewrites it every time, valid or not.
constexpr size_t kErrorCodeOutput = 5;

constexpr vb::Color kInvalidReadout = vb::rgb(224, 224, 224);

}  // namespace

void clearMeasurementState(EngineState& e, Globals& g) {
  // Heart-rate hold.
  g.FFTHRValid = false;
  g.GoldenHRHeld = false;
  g.GoldenHR = 0;
  g.GoldenHRHistory.fill(0);

  e.pulse_amp = 0;
  e.RawPulseDistention = 0;
  e.PulseDistentionRejectCount = 0;
  e.RedBeatRatios.fill(0);
  e.IRBeatRatios.fill(0);
  e.NewSpO2 = 0;
  e.AveragedSpO2 = 0;
  e.OLdCalAveragedSpO2 = 0;
  e.averagePulse = 0;

  // No readout shows a value until the computation validates one again.
  e.firstcalcPD = false;
  e.firstcalcBD = false;
  e.firstcalcHR = false;
  e.firstcalcSpO2 = false;
  e.firstcalcRR = false;

  // Breath rate and distention: the rate's rejection count carries over, the distention's does not.
  e.CurrentBreathRate = 0;
  e.PreviousBreathRate = 0;
  e.AcceptedBreathRate = 0;
  e.CurrentBreathDistention = 0;
  e.PreviousBreathDistention = 0;
  e.AcceptedBreathDistention = 0;
  e.BreathRateHistory.fill(0);
  e.BreathDistentionHistory.fill(0);
  e.WindowSpO2History.fill(0);
  e.BeatSpO2History.fill(0);
  e.WOB = 0;
  e.GoldenWOB = 0;
  e.BreathDistentionMissCount = 0;

  // Beat-rate checks.
  e.RedPulse = 0;
  e.RedRateMisses = 0;
  e.RedNewBeatRate = 0;
  e.RedRateHistory.fill(0);
  e.IRPulse = 0;
  e.IRRateMisses = 0;
  e.IRNewBeatRate = 0;
  e.IRRateHistory.fill(0);

  // Beat detector.
  e.RedPeakValue = e.RedPeakDC = e.RedValleyValue = e.RedValleyDC = 0;
  e.IRPeakValue = e.IRPeakDC = e.IRValleyValue = e.IRValleyDC = 0;
  e.RedPeakIndex = e.IRPeakIndex = e.RedValleyIndex = e.IRValleyIndex = 0;
  e.RedLastPeakIndex = e.IRLastPeakIndex = e.RedLastValleyIndex = e.IRLastValleyIndex = 0;
  e.RedPeakPeriod = e.IRPeakPeriod = e.RedValleyPeriod = e.IRValleyPeriod = 0;

  for (size_t i = 0; i < e.VitalSignOutputLevels.size(); ++i)
    if (i != kErrorCodeOutput) e.VitalSignOutputLevels[i] = 0;

  // Beat window: all eight extremes to 0 here; the hub restarts them at +-5 after each window.
  e.BeatWindowCount = 0;
  e.WinIRMax = e.WinRedACAtMax = e.WinIRDCAtMax = e.WinRedDCAtMax = 0;
  e.WinIRMin = e.WinRedACAtMin = e.WinIRDCAtMin = e.WinRedDCAtMin = 0;

  e.FFTNewSpO2 = 0;
  e.WindowRedLogRatio = 0;
  e.WindowIRLogRatio = 0;
  e.SpO2ChangeHold = 8;
  e.BreathSteadyCount = 50;
  e.FFTHR = 0;
  e.GainSettleCount = 255;
  e.BeatWindowLength = float(300.0 / 1.5 * 1.2);
  e.BeatAcceptHold = 20;
  e.BeatSpO2ChangeHold = 20;
  e.transWait = 868;

  // The monitoring window's smoothing starts from nothing of the earlier run either.
  g.SmoothingWindows.clear();
}

void RestartClearBuffers(System& sys) {
  clearMeasurementState(sys.Form1, sys.Globals);

  vantrel::Form4& f4 = sys.Form4;
  vantrel::Form9& f9 = sys.Form9;
  vb::TextBox* cursor[] = {&f4.Text1, &f4.Text2, &f4.Text16, &f4.Text3, &f4.Text4, &f4.Text5};
  for (vb::TextBox* t : cursor) t->setForeColor(vb::colors::WindowText);
  for (vb::TextBox* t : cursor) t->setText("-");

  vb::TextBox* values[] = {&f4.Text6, &f4.Text15, &f4.Text7, &f4.Text8, &f4.Text9,
                           &f9.Text6, &f9.Text2,  &f9.Text7, &f9.Text8, &f9.Text9};
  for (vb::TextBox* t : values) t->setForeColor(kInvalidReadout);
  for (vb::TextBox* t : values) t->setText("0");
}

}  // namespace vantrel
