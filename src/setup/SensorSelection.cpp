// The sensor buttons: the attached sensor with its parameters, the anesthesia-depth controls of
// the alarm window, the first trend scope's format, and the road on.
#include <initializer_list>

#include "monitor/Form4.h"
#include "monitor/Form7.h"
#include "setup/Form18.h"
#include "setup/Form21.h"
#include "shell/Form5.h"
#include "state/System.h"

namespace vantrel {

namespace {

constexpr vb::Color kActivityTrace = 8421504;  // mid grey
constexpr vb::Color kDistentionTrace = 255;    // pure red

void enableAll(std::initializer_list<vb::Control*> controls, bool enabled) {
  for (vb::Control* c : controls) c->setEnabled(enabled);
}

// Which depth comparisons can run: none while awake (breathing is no measure of depth then),
// the rate comparison only for collar and throat sensors, whose distention is not measured.
void prepareDepthAlarms(Form7& f, SensorKind kind, bool awake) {
  if (awake) {
    f.Check9.setValue(vb::CheckBox::Unchecked);
    f.Check10.setValue(vb::CheckBox::Unchecked);
    enableAll({&f.Check9, &f.Check10, &f.Combo9, &f.Combo10, &f.Combo11, &f.Combo12}, false);
  } else if (kind == SensorKind::CollarOrThroat) {
    f.Check9.setValue(vb::CheckBox::Unchecked);
    f.Check9.setEnabled(false);
    f.Check10.setEnabled(true);
    enableAll({&f.Combo9, &f.Combo10}, false);
    enableAll({&f.Combo11, &f.Combo12}, true);
  } else {
    enableAll({&f.Check9, &f.Check10, &f.Combo9, &f.Combo10, &f.Combo11, &f.Combo12}, true);
  }
}

void showLegends(Form4& f, SensorKind kind, bool awake) {
  if (awake || kind == SensorKind::CollarOrThroat) {
    f.Text17(1).setVisible(false);
  } else {
    f.Text17(1).setVisible(true);
    f.Text17(0).setVisible(true);
  }
}

// The first trend scope draws the activity level or the two distentions. The zoom buttons are
// released before the range is written, so the range ends exact whatever zoom was in force.
void formatFirstScope(Form4& f, SensorKind kind, bool activity) {
  f.Check1.setValue(vb::CheckBox::Unchecked);
  f.Check5.setValue(vb::CheckBox::Unchecked);
  f.CScope1.setYMax(kind == SensorKind::CollarOrThroat ? 600 : 200);
  f.CScope1.setYMin(0);
  const std::initializer_list<vb::Control*> companions = {&f.Command6(0), &f.Command7(0), &f.Check5, &f.Check1};
  if (activity) {
    f.Check1.setValue(vb::CheckBox::Unchecked);
    f.Check5.setValue(vb::CheckBox::Unchecked);
    f.CScope1.setYMax(2);
    f.CScope1.setYMin(0);
    f.Text17(0).setVisible(false);
    f.Text17(1).setVisible(false);
    f.Text13(0).setVisible(false);
    f.CScope1.setTraceColor(0, kActivityTrace);
    for (vb::Control* c : companions) c->setVisible(false);
    f.CScope1.setCaption("Activity");
  } else {
    f.CScope1.setCaption("Pulse and Breath Distention");
    f.Text13(0).setVisible(true);
    f.CScope1.setTraceColor(0, kDistentionTrace);
    for (vb::Control* c : companions) c->setVisible(true);
  }
}

}  // namespace

void Form18::SelectSensor(SensorType flag, SensorKind kind, int16_t next) {
  Globals& g = sys.Globals;
  const bool awake = g.AwakeMode;
  g.SensorTypeFlags.choose(flag);

  prepareDepthAlarms(sys.Form7, kind, awake);
  showLegends(sys.Form4, kind, awake);
  const SensorParameters p = sensorParameters(kind, awake);
  g.BreathDistentionEnabled = p.BreathDistentionEnabled;
  g.MinRedDCMean = p.MinRedDCMean;
  g.MaxBreathRate = p.MaxBreathRate;
  g.ActivityMode = p.ActivityMode;

  formatFirstScope(sys.Form4, kind, g.ActivityMode);
  Hide();

  if (next == kStraightToMonitoring) {
    sys.Form5.Hide();
    sys.Form4.Show();
  } else {
    sys.Form21.showOnlyFrame(next);
    sys.Form21.Show();
  }
}

void Form18::selectSensorOf(int16_t command) {
  const SensorButtonRow* row = sensorButtonRow(command);
  if (row) SelectSensor(row->flag, row->kind, row->next);
}

void Form18::Command1_Click() { selectSensorOf(1); }
void Form18::Command2_Click() { selectSensorOf(2); }
void Form18::Command3_Click() { selectSensorOf(3); }
void Form18::Command4_Click() { selectSensorOf(4); }
void Form18::Command5_Click() { selectSensorOf(5); }
void Form18::Command6_Click() { selectSensorOf(6); }
void Form18::Command7_Click() { selectSensorOf(7); }
void Form18::Command11_Click() { selectSensorOf(11); }
void Form18::Command12_Click() { selectSensorOf(12); }
void Form18::Command13_Click() { selectSensorOf(13); }
void Form18::Command15_Click() { selectSensorOf(15); }
void Form18::Command16_Click() { selectSensorOf(16); }
void Form18::Command17_Click() { selectSensorOf(17); }
void Form18::Command18_Click() { selectSensorOf(18); }
void Form18::Command19_Click() { selectSensorOf(19); }
void Form18::Command20_Click() { selectSensorOf(20); }
void Form18::Command22_Click() { selectSensorOf(22); }
void Form18::Command23_Click() { selectSensorOf(23); }
void Form18::Command24_Click() { selectSensorOf(24); }

}  // namespace vantrel
