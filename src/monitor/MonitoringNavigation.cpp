/*
 * Carries out the window changes behind the buttons of the monitoring windows. Leaving for the
 * main menu is split in two, returnToMainMenu before the caller's wait and endMainMenuWait after
 * it. TemperatureWindowOpen is the shared state: showTemperatureWindow sets it, and the functions
 * that swap or refresh windows read it to decide whether Form26 is shown again.
 */
#include "monitor/MonitoringNavigation.h"

#include "monitor/Form26.h"
#include "monitor/Form28.h"
#include "monitor/Form34.h"
#include "shell/Form1.h"
#include "shell/Form5.h"
#include "state/System.h"

namespace vantrel {

bool returnToMainMenu(System& sys, vb::Form& window) {
  auto& g = sys.Globals;
  const bool recording = g.TextRecordingActive || g.WinDaqRecordingActive;
  if (recording) sys.runtime().messageBox("QVT", "Must stop recording before closing program");
  if (!g.MonitoringStopped) sys.runtime().messageBox("QVT", "Must stop data monitoring before closing program");
  // Each condition has its own message, so a recording made while monitoring runs brings up two
  // boxes before the single refusal. Past this point both are known to be stopped.
  if (recording || !g.MonitoringStopped) return false;

  // Back at the main menu nothing may start the monitoring again by itself.
  sys.Form34.Check2.setValue(vb::CheckBox::Unchecked);
  window.Hide();
  sys.runtime().doEvents();
  sys.Form5.Show();
  sys.Form5.Label2.setVisible(true);
  sys.runtime().doEvents();
  sys.Form1.DigitalBitOut5.setBitValue(0);
  sys.Form28.DigitalBitOut6.setBitValue(0);
  return true;
}

void endMainMenuWait(System& sys) {
  sys.Form5.Command3.setEnabled(true);
  sys.Form5.Label2.setVisible(false);
  sys.Globals.SensorCheckPending = false;
}

void swapMonitoringWindow(System& sys, vb::Form& from, vb::Form& to) {
  from.Hide();
  to.Show();
  if (sys.Globals.TemperatureWindowOpen) sys.Form26.Show();
}

void showMultiplexerWindow(System& sys) { sys.Form28.Show(); }

void showTemperatureWindow(System& sys) {
  sys.Form26.Show();
  sys.Globals.TemperatureWindowOpen = true;
}

void showScheduler(System& sys) { sys.Form34.Show(); }

void keepTemperatureWindowInFront(System& sys) {
  if (sys.Globals.TemperatureWindowOpen) sys.Form26.Show();
}

}  // namespace vantrel
