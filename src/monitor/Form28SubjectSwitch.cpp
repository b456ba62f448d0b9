// The subject switch: the outgoing subject's light and gain state is kept in its row of the
// subject settings, the multiplexer is addressed to the incoming subject, and the measurement
// restarts from that subject's own row when it has been left once before.
#include <array>
#include <string>

#include "acquisition/RestartClearBuffers.h"
#include "monitor/Form28.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

constexpr int16_t kSubjectSwitchWait = 1302;  // samples: six blocks for the new subject to settle

bool isSubject(int16_t n) { return n >= 1 && n <= 16; }
bool isRow(int16_t n) { return n >= 0 && n < int16_t(std::tuple_size_v<SubjectSettingsTable>); }

// Columns 1 to 10 of a settings row: the engine's gain-code and transimpedance switches.
std::array<instruments::CToggleSwitch*, 10> settingSwitches(vantrel::Form1& f) {
  return {&f.CToggleSwitch1, &f.CToggleSwitch2, &f.CToggleSwitch9,  &f.CToggleSwitch3, &f.CToggleSwitch4,
          &f.CToggleSwitch10, &f.CToggleSwitch8, &f.CToggleSwitch7, &f.CToggleSwitch6, &f.CToggleSwitch5};
}

constexpr size_t kRedDriveColumn = 11;
constexpr size_t kIRDriveColumn = 12;
constexpr size_t kRedGoalColumn = 13;
constexpr size_t kIRGoalColumn = 14;

// A row counts as saved once both drives were above 0 when it was stored.
bool isSaved(const SubjectSettingsTable::value_type& row) {
  return row[kRedDriveColumn] > 0 && row[kIRDriveColumn] > 0;
}

}  // namespace

void Form28::Option1_Click(int16_t Index) {
  vantrel::Form1& engine = sys.Form1;
  engine.transWait = kSubjectSwitchWait;
  engine.RedGainwait = kSubjectSwitchWait;
  engine.IRGainwait = kSubjectSwitchWait;
  engine.RedCNTLTimer = kSubjectSwitchWait;
  engine.IRCNTLTimer = kSubjectSwitchWait;
  engine.RedGoalTimer = kSubjectSwitchWait;
  engine.IRGoalTimer = kSubjectSwitchWait;

  Globals& g = sys.Globals;
  g.MotionShown = false;
  engine.redDCMotion = false;
  engine.IRDCMotion = false;
  g.GoldenHRHeld = false;
  g.GoldenHRHistory.fill(0);

  RestartClearBuffers(sys);
  const int16_t subject = int16_t(Index + 1);
  ChangeSubject(subject);

  sys.Form4.Text20.setText(std::to_string(subject));
  sys.Form9.Text20.setText(std::to_string(subject));
  Hide();
}

void Form28::ChangeSubject(int16_t mouseNum) {
  if (!isSubject(mouseNum)) {
    // Nothing to switch to: no subject stays connected.
    setAddress(mouseNum);
    return;
  }
  Label1.setCaption(std::to_string(mouseNum));
  NumericText2.setValue(mouseNum);

  Globals& g = sys.Globals;
  StoreGains(g.CurrentSubject);
  g.CurrentSubject = mouseNum;
  g.CurrentSubjectID = Text1(int16_t(mouseNum - 1)).text();
  setAddress(mouseNum);

  vantrel::Form1& engine = sys.Form1;
  const auto& row = g.SubjectSettings[size_t(mouseNum)];
  if (isSaved(row)) {
    const auto switches = settingSwitches(engine);
    for (size_t column = 1; column <= switches.size(); ++column) switches[column - 1]->setValue(row[column] != 0);
    engine.CSlider2.setValue(row[kRedDriveColumn]);
    engine.CSlider1.setValue(row[kIRDriveColumn]);
    g.RedDCGoalMax = row[kRedGoalColumn];
    g.IRDCGoalMax = row[kIRGoalColumn];
    g.SubjectSettingsRestored = true;
    // The outputs follow the sliders through the wiring; the resumed start puts these back.
    g.SavedIRDrive = float(engine.AnalogOut2.value());
    g.SavedRedDrive = float(engine.AnalogOut1.value());
    g.MonitoringPaused = true;
    g.ClearOnNextStart = false;
  } else {
    g.ClearOnNextStart = false;
    g.MonitoringPaused = false;
  }
  sys.Form4.CommandButton1_Click();
}

void Form28::StoreGains(int16_t mouseNum) {
  if (!isRow(mouseNum)) return;
  vantrel::Form1& engine = sys.Form1;
  auto& row = sys.Globals.SubjectSettings[size_t(mouseNum)];
  const auto switches = settingSwitches(engine);
  for (size_t column = 1; column <= switches.size(); ++column)
    row[column] = switches[column - 1]->value() ? -1.0f : 0.0f;
  row[kRedDriveColumn] = engine.CSlider2.value();
  row[kIRDriveColumn] = engine.CSlider1.value();
  row[kRedGoalColumn] = engine.RedDCGoal;
  row[kIRGoalColumn] = engine.IRDCGoal;
}

// Subject n sits at position (n - 1) mod 8 of the lower bank (1 to 8) or the upper (9 to 16).
void Form28::setAddress(int16_t mouseNum) {
  const bool valid = isSubject(mouseNum);
  const int k = valid ? (mouseNum - 1) % 8 : 0;
  CToggleSwitch1.setValue(valid && (k & 4) != 0);
  CToggleSwitch2.setValue(valid && (k & 2) != 0);
  CToggleSwitch3.setValue(valid && (k & 1) != 0);
  CToggleSwitch4.setValue(valid && mouseNum <= 8);
  CToggleSwitch5.setValue(valid && mouseNum >= 9);
}

}  // namespace vantrel
