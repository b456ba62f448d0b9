/*
 * Puts the engine state and the program's globals into known values by plain assignment, field by
 * field; a field not named here keeps what it held. Group B is the one with an input: it reads the
 * gain calibration arrays, so these must be filled before it runs. It also calls out to window
 * controls between assignments, which makes the position of a line part of its meaning.
 */
#include "state/StartValues.h"

#include <cmath>

namespace vantrel {

void applyStartValuesA(EngineState& e, Globals& g) {
  e.currentgain = 1.0f;
  e.RedDCGoal = 4.0f;
  e.IRDCGoal = 4.0f;
  e.RedBeatPhase = kBetweenThresholds;
  e.IRBeatPhase = kBetweenThresholds;
  e.FFTSampleCount = 0;
  g.FileMarkerCount = 0;
  g.TextRecordingActive = false;
  g.AlarmSilent = false;
  e.RedBig = false;
  e.RedSmall = false;
  e.IRBig = false;
  e.IRSmall = false;
}

void applyStartValuesB(EngineState& e, Globals& g, GroupBControls& controls) {
  e.BreathRate = 0;
  e.AcceptedBreathRate = 0;
  e.BeatAcceptHold = 20;
  e.SpO2ChangeHold = 8;
  e.BeatSpO2ChangeHold = 20;
  e.BreathSteadyCount = 50;

  controls.distentionUnitCaptions();

  e.BreathWindowReady = false;
  e.firstcalcPD = false;
  e.firstcalcBD = false;
  e.firstcalcHR = false;
  e.firstcalcSpO2 = false;
  e.firstcalcRR = false;
  g.ClearOnNextStart = true;

  controls.hideCursorBanner();

  // 300 / 1.5 = 200, and 200 * 1.2 gives a length of 240.
  e.BeatWindowLength = float(300.0 / 1.5 * 1.2);
  g.FilterComparisonToggle = true;
  g.Pi = computePi();
  g.TrendBlockCount = 0;

  // Code 4 sits at index 3; without an oximeter board the gains are still 0.
  e.IRGainHistory.fill(e.IRGainCal[3]);
  e.RedGainHistory.fill(e.RedGainCal[3]);

  g.BreathLostRequest = false;
  e.RedRateAgreed = true;
  e.IRRateAgreed = true;
  g.CursorBannerCountdown = 0;
  e.SlopeCountdown = 3;
  e.SlopeArmed = false;
  e.SlopeRiseTaken = false;
  e.SlopeFallTaken = false;
  e.IERatioFlag = false;

  // A handler raised here finds IERatioFlag already false but SpO2HoldOff and the alarm flags
  // still as they were, so moving an assignment across this call changes what it sees.
  controls.selectNewDiagnosticsFile();

  e.SpO2HoldOff = 0;
  // Replacing the whole object also resets a member added to AlarmActive later.
  g.AlarmActive = AlarmActive{};
  g.AlarmLimitInvalid = false;
  g.WindaqRestart = false;
  g.DiagnosticFileDialogCancelled = false;
  e.BreathPeakCounter = 0;
  e.waitforcalc = 0;

  controls.motionSensitivity();
  controls.resetDiagnosticsWindow();
  g.AutoRunInProgress = false;
  g.DiagnosticRunActive = false;
  controls.chartScaling();

  g.BreathingCutoff = 25.0f;
  g.MotionShown = false;
  e.redDCdeltaThres = 10.0f;
  e.IrDCdeltaThres = 10.0f;
  g.LostSignalLatch = false;
  g.RedDCGoalTolerance = 0.5f;
  g.IRDCGoalTolerance = 0.5f;
  g.EngineWindowShown = false;
  g.SensorCheckPending = false;
  e.Temperaturecalc = 0;
  g.ActivityValue = 0;
  g.GoldenHRHeld = false;
  g.CurrentSubject = 1;
  g.TemperatureWindowOpen = false;
  g.ForcedMotion = false;

  controls.holdLineLow();

  g.MotionHoldCount = 0;
  g.GoldenHRHoldReload = 2000;
  g.LastSpO2 = 100.0f;
  g.SpO2JumpCountdown = 0;
  g.SpO2JumpHold = false;

  controls.showErrorCodedData();

  g.SubjectSettingsRestored = false;
}

void applyStartValuesB(EngineState& engine, Globals& globals) {
  // The base class's steps do nothing, so the same assignments run in the same order without
  // touching a window.
  GroupBControls none;
  applyStartValuesB(engine, globals, none);
}

void applyStartValuesC(Globals& g) {
  g.SubjectMarked.fill(0);
  g.AutoTimerActive = false;
}

void applyRunStateStartValues(Globals& g) {
  g.MonitoringStopped = true;
  g.MonitoringPaused = false;
}

double computePi() {
  const double x = 640320.0;
  // The cube is near 2.6e17, where doubles lie 32 apart, so adding 744 is rounded; the logarithm
  // makes that error negligible. About 40.1092 / 12.7671 gives 3.14159.
  return std::log(x * x * x + 744.0) / std::sqrt(163.0);
}

}  // namespace vantrel
