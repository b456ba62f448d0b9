// The set-up sequence from the mode question to the weight check, the sizing chart and the
// sensor check. Every window hides itself as the operator moves on; the main menu stays up.
#include <initializer_list>

#include "monitor/Form4.h"
#include "setup/Form15.h"
#include "setup/Form18.h"
#include "setup/Form20.h"
#include "setup/Form21.h"
#include "setup/Form22.h"
#include "setup/Form23.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

// The sensor buttons an awake subject cannot use: throat sensors, the thigh sensors of the
// adult mouse and the medium rat, the foot sensor and the MRI clips.
void enableAnesthesiaOnlySensors(Form18& f, bool enabled) {
  for (vb::CommandButton* b : {&f.Command13, &f.Command20, &f.Command3, &f.Command5, &f.Command24, &f.Command6,
                               &f.Command12, &f.Command16, &f.Command2, &f.Command19, &f.Command23})
    b->setEnabled(enabled);
}

// What both answers share before the motion controls: mode, caption, set-up line, sensor
// buttons, motion flags.
void chooseMeasurementMode(System& sys, bool awake) {
  sys.Globals.AwakeMode = awake;
  sys.Form4.setCaption(awake ? "Monitor Awake Subject" : "Monitor Anesthetized Subject");
  // Written also when already 1: the line follows the last answer, not our memory of it.
  sys.Form1.DigitalBitOut5.setBitValue(1);
  enableAnesthesiaOnlySensors(sys.Form18, !awake);
  sys.Form1.redDCMotion = false;
  sys.Form1.IRDCMotion = false;
}

void moveOnToSubjectClass(System& sys) {
  sys.Form15.Hide();
  sys.Form20.Show();
}

// The motion-sensitivity controls at "Normal": usable and in the design's dark red for awake
// subjects, disabled and greyed out for anesthetized ones, whatever they showed before.
void setMotionControls(Form4& f, bool awake) {
  const vb::Color c = awake ? vb::colors::DarkRed : vb::colors::ButtonFace;
  f.CSlider1.setEnabled(awake);
  f.CSlider1.setValue(3.0f);
  f.CSlider1.setForeColor(c);
  f.Label4.setForeColor(c);
  f.Label5.setCaption(awake ? "Normal" : "na");
  f.Text14.setForeColor(c);
  f.Text18.setForeColor(c);
}

}  // namespace

void Form15::Command1_Click() {
  chooseMeasurementMode(sys, false);
  setMotionControls(sys.Form4, false);
  sys.Form4.Text17(0).setVisible(true);
  moveOnToSubjectClass(sys);
}

void Form15::Command2_Click() {
  chooseMeasurementMode(sys, true);
  moveOnToSubjectClass(sys);
  setMotionControls(sys.Form4, true);
}

// ---- Subject class ----

namespace {

void selectSubjectClass(System& sys, int frame) {
  Form18& f = sys.Form18;
  int n = 1;
  for (vb::Frame* fr : {&f.Frame1, &f.Frame2, &f.Frame3, &f.Frame4, &f.Frame5}) fr->setVisible(n++ == frame);
  sys.Form20.Hide();
  sys.Form18.Show();
}

}  // namespace

void Form20::Command1_Click() { selectSubjectClass(sys, 1); }  // neonatal mouse
void Form20::Command2_Click() { selectSubjectClass(sys, 2); }  // adult mouse
void Form20::Command3_Click() { selectSubjectClass(sys, 3); }  // neonatal rat
void Form20::Command4_Click() { selectSubjectClass(sys, 4); }  // medium rat
void Form20::Command5_Click() { selectSubjectClass(sys, 5); }  // large rat

// ---- Weight check ----

void Form21::showOnlyFrame(int16_t n) {
  int16_t i = 1;
  for (vb::Frame* f : {&Frame1, &Frame2, &Frame3, &Frame4, &Frame5, &Frame6, &Frame7, &Frame8}) f->setVisible(i++ == n);
}

namespace {

// The main menu stays visible behind the monitoring window.
void confirmWeightRange(System& sys) {
  sys.Form21.Hide();
  sys.Form4.Show();
}

void showSizingChart(System& sys) {
  sys.Form21.Hide();
  sys.Form22.Show();
}

// The shaved question sets the weight range the next frame shows; the window stays up.
void answerShavedQuestion(vb::Label& range, const char* text, vb::Frame& next, vb::Frame& question) {
  range.setCaption(text);
  next.setVisible(true);
  question.setVisible(false);
}

}  // namespace

void Form21::Command1_Click() { confirmWeightRange(sys); }
void Form21::Command3_Click() { confirmWeightRange(sys); }
void Form21::Command5_Click() { confirmWeightRange(sys); }
void Form21::Command7_Click() { confirmWeightRange(sys); }
void Form21::Command9_Click() { confirmWeightRange(sys); }
void Form21::Command11_Click() { confirmWeightRange(sys); }

void Form21::Command2_Click() { showSizingChart(sys); }
void Form21::Command4_Click() { showSizingChart(sys); }
void Form21::Command6_Click() { showSizingChart(sys); }
void Form21::Command8_Click() { showSizingChart(sys); }
void Form21::Command10_Click() { showSizingChart(sys); }
void Form21::Command12_Click() { showSizingChart(sys); }

void Form21::Command13_Click() { answerShavedQuestion(Label1(2), "XS Sensor:   1 to 20 grams", Frame1, Frame7); }
void Form21::Command14_Click() { answerShavedQuestion(Label1(2), "XS Sensor:   1 to 15 grams", Frame1, Frame7); }
void Form21::Command15_Click() { answerShavedQuestion(Label1(3), "S Sensor:   > 20 grams", Frame2, Frame8); }
void Form21::Command16_Click() { answerShavedQuestion(Label1(3), "S Sensor:   > 15 grams", Frame2, Frame8); }

// ---- Sizing chart and sensor check ----

// Back to the class choice; the mode stays as answered.
void Form22::Command1_Click() {
  Hide();
  sys.Form20.Show();
}

void Form23::Command1_Click() {
  Hide();
  sys.Form15.Show();
}

void Form23::Command2_Click() { Hide(); }

}  // namespace vantrel
