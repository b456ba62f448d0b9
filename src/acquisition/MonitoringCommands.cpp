// "Start/Reset", "Pause" and "Stop" of the two monitoring windows. Each press acts twice: the
// button's wired event starts or breaks the scan, and these handlers set the system's state.
// None of them yields. The compact window's variants differ from the monitoring window's only
// where noted.
#include <initializer_list>

#include "acquisition/LightControl.h"
#include "acquisition/RestartClearBuffers.h"
#include "acquisition/SensorPresets.h"
#include "monitor/Form11.h"
#include "monitor/Form26.h"
#include "monitor/Form34.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "setup/Form23.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

constexpr float kResumeDriveFloor = 0.1f;  // V, the monitoring window's least resumed drive
constexpr float kDCDeltaThreshold = 10.0f;  // V, DC motion thresholds after a start

void showTemperatureWindowAgain(System& sys) {
  if (sys.Globals.TemperatureWindowOpen) sys.Form26.Show();
}

// The kept drive levels back on the sliders and outputs; the monitoring window raises each to
// at least 0.1 V (a level of exactly 0.1 V stays).
void restoreDrives(System& sys, bool floor) {
  vantrel::Form1& e = sys.Form1;
  const Globals& g = sys.Globals;
  e.CSlider1.setValue(g.SavedIRDrive);
  e.CSlider2.setValue(g.SavedRedDrive);
  if (floor) {
    if (double(e.CSlider2.value()) < 0.1) e.CSlider2.setValue(kResumeDriveFloor);
    if (double(e.CSlider1.value()) < 0.1) e.CSlider1.setValue(kResumeDriveFloor);
  }
  e.AnalogOut1.setValue(e.CSlider2.value());
  e.AnalogOut2.setValue(e.CSlider1.value());
}

// Every row whose sensor flag is set, then transimpedance step 1 whether or not one applied.
void applyPresets(System& sys, const SensorPresetTable& table) {
  vantrel::Form1& e = sys.Form1;
  Globals& g = sys.Globals;
  for (const SensorPreset& p : table) {
    if (!p.applies(g.SensorTypeFlags)) continue;
    e.CToggleSwitch1.setValue(p.gainBits[0]);
    e.CToggleSwitch2.setValue(p.gainBits[1]);
    e.CToggleSwitch9.setValue(p.gainBits[2]);
    e.CToggleSwitch3.setValue(p.gainBits[0]);
    e.CToggleSwitch4.setValue(p.gainBits[1]);
    e.CToggleSwitch10.setValue(p.gainBits[2]);
    g.ACUpperLimit = p.acUpperLimit;
    g.RedDCGoalMax = p.goalMax;
    g.IRDCGoalMax = p.goalMax;
    e.CSlider1.setValue(float(p.irDrive));
    e.CSlider2.setValue(float(p.redDrive));
    e.AnalogOut1.setValue(p.redDrive);
    e.AnalogOut2.setValue(p.irDrive);
    e.RedDCGoal = p.goal;
    e.IRDCGoal = p.goal;
    g.RedDCGoalTolerance = kPresetGoalTolerance;
    g.IRDCGoalTolerance = kPresetGoalTolerance;
  }
  e.CToggleSwitch5.setValue(false);
  e.CToggleSwitch6.setValue(false);
  e.CToggleSwitch7.setValue(false);
  e.CToggleSwitch8.setValue(true);
  e.currentgain = 1;
  e.Text3.setText("1");
}

// What both windows do from the running flags on: scopes usable, clearing unless resuming, the
// sensor check once after a Stop.
void enterRunning(System& sys) {
  Globals& g = sys.Globals;
  g.MonitoringPaused = false;
  g.MonitoringStopped = false;
  vantrel::Form4& f4 = sys.Form4;
  for (instruments::CScope* s : {&f4.CScope1, &f4.CScope2, &f4.CScope3, &f4.CScope4}) s->setEnabled(true);
  if (g.ClearOnNextStart) {
    g.TrendHistory.clearCharts();
    RestartClearBuffers(sys);
    if (g.SensorCheckPending) {
      sys.Form23.Show();
      g.SensorCheckPending = false;
    }
  }
  g.ClearOnNextStart = true;
}

void startCommon(System& sys, const SensorPresetTable& presets, bool driveFloor) {
  Globals& g = sys.Globals;
  showTemperatureWindowAgain(sys);
  g.DCGoalAdjusted = false;
  restoreDrives(sys, driveFloor);
  sys.Form1.waitforcalc = 0;
  if (!g.MonitoringPaused) applyPresets(sys, presets);
}

void finishStart(System& sys) {
  sys.Form1.redDCdeltaThres = kDCDeltaThreshold;
  sys.Form1.IrDCdeltaThres = kDCDeltaThreshold;
}

void zeroVitalSignOutputs(System& sys) {
  if (!sys.Globals.AnalogOutBoardFound) return;
  vantrel::Form1& e = sys.Form1;
  for (daq::AnalogOut* o : {&e.AnalogOut3, &e.AnalogOut4, &e.AnalogOut5, &e.AnalogOut6, &e.AnalogOut7, &e.AnalogOut8,
                            &e.AnalogOut9, &e.AnalogOut10})
    o->setValue(0.0);
}

// Both windows' Pause. The sliders keep the drive levels; only the outputs go to 0.
void pause(System& sys) {
  vantrel::Form1& e = sys.Form1;
  Globals& g = sys.Globals;
  g.SavedIRDrive = float(e.AnalogOut2.value());
  g.SavedRedDrive = float(e.AnalogOut1.value());
  showTemperatureWindowAgain(sys);
  e.AnalogOut1.setValue(0.0);
  e.AnalogOut2.setValue(0.0);
  g.ClearOnNextStart = false;
  g.MonitoringPaused = true;
  g.MonitoringStopped = true;
  zeroVitalSignOutputs(sys);
  sys.Form11.Timer1.setReset(true);
}

// Both windows' Stop after the scheduler step. A trend file is never closed here: while one is
// written the Stop is refused and the scan and the recording go on.
void stop(System& sys) {
  Globals& g = sys.Globals;
  showTemperatureWindowAgain(sys);
  if (g.TextRecordingActive || g.WinDaqRecordingActive) {
    sys.runtime().messageBox("QVT", "Must stop recording before stopping program");
    return;
  }
  // Whichever window stopped it, the scheduler must not start the monitoring again.
  sys.Form34.Check2.setValue(vb::CheckBox::Unchecked);
  g.SensorCheckPending = true;
  vantrel::Form1& e = sys.Form1;
  e.CSlider1.setValue(0.0f);
  e.CSlider2.setValue(0.0f);
  e.AnalogOut1.setValue(0.0);
  e.AnalogOut2.setValue(0.0);
  g.MonitoringStopped = true;
  zeroVitalSignOutputs(sys);
  g.ClearOnNextStart = true;
  e.AnalogInScan1.setStop(true);
  sys.Form11.Timer1.setReset(true);
  sys.Form11.Timer2.setReset(true);
}

}  // namespace

void Form4::CommandButton1_Click() {
  vantrel::Form1& e = sys.Form1;
  Globals& g = sys.Globals;
  g.FFTHRValid = false;
  g.GoldenHRHeld = false;
  g.GoldenHR = 0;
  e.redDCMotion = false;
  e.IRDCMotion = false;
  g.MotionShown = false;
  g.MotionHoldCount = 0;
  g.MotionDetected = 0;
  g.ForcedMotion = false;

  startCommon(sys, monitoringPresets(), true);
  e.CheckAndOutputControlArray();
  enterRunning(sys);
  // A subject's restored settings include the judgement that its DC levels are off the rail.
  if (!g.SubjectSettingsRestored) {
    e.redDCOK = false;
    e.irDCOK = false;
    e.RedRailSteppedDrive = e.IRRailSteppedDrive = kNoRailStep;
  }
  finishStart(sys);
}

void Form4::CommandButton2_Click() { pause(sys); }

void Form4::CommandButton3_Click() {
  // Before the recording test, so the scheduler is off also after a refused Stop.
  sys.Form34.Check2.setValue(vb::CheckBox::Unchecked);
  stop(sys);
}

// The presets reach the front end with the control word at the end of the first block.
void Form9::CommandButton1_Click() {
  startCommon(sys, compactPresets(), false);
  enterRunning(sys);
  sys.Form1.redDCOK = false;
  sys.Form1.irDCOK = false;
  sys.Form1.RedRailSteppedDrive = sys.Form1.IRRailSteppedDrive = kNoRailStep;
  finishStart(sys);
}

void Form9::CommandButton2_Click() { pause(sys); }

// Disarms the scheduler too, as Form4's Stop does, once it actually stops.
void Form9::CommandButton3_Click() { stop(sys); }

}  // namespace vantrel
