// The engine window's Load handling: the whole start-up of the system.
#include <string>

#include "calibration/GainLookup.h"
#include "calibration/GainTable.h"
#include "monitor/Form11.h"
#include "monitor/Form28.h"
#include "monitor/Form30.h"
#include "monitor/Form4.h"
#include "monitor/Form7.h"
#include "monitor/Form9.h"
#include "platform/vbrt/FileSystem.h"
#include "shell/AlarmPresetsStartup.h"
#include "shell/BoardDetection.h"
#include "shell/Form1.h"
#include "shell/Form5.h"
#include "state/StartValues.h"
#include "state/System.h"

namespace vantrel {

namespace {

// The steps of the second group of start values that set controls, each in its place.
class StartUpControls : public GroupBControls {
 public:
  // Keeps a reference to the system, so it must not outlive it. The object supplies the control
  // steps, while applyStartValuesB decides when each one runs.
  explicit StartUpControls(System& s) : sys(s) {}
  // The same unit is shown in three windows; a change of unit has to reach all four places.
  void distentionUnitCaptions() override {
    sys.Form4.Text13(0).setText("um");
    sys.Form7.Label9(0).setCaption("(um)");
    sys.Form30.Label1(10).setCaption("(um)");
    sys.Form30.Label1(11).setCaption("(um)");
  }
  void hideCursorBanner() override { sys.Form4.Text19.setVisible(false); }
  void selectNewDiagnosticsFile() override { sys.Form11.Option2.setValue(true); }
  void motionSensitivity() override { sys.Form4.CSlider1.setValue(3.0f); }
  // Puts the diagnostics back to idle: both timers are reset and stopped, and both run flags
  // cleared, so no run appears to be in progress.
  void resetDiagnosticsWindow() override {
    for (blocks::TimerBlock* t : {&sys.Form11.Timer1, &sys.Form11.Timer2}) {
      t->setReset(true);
      t->setEnabled(false);
    }
    sys.Form11.Option4.setValue(true);
    sys.Globals.AutoRunInProgress = false;
    sys.Globals.DiagnosticRunActive = false;
    sys.Form11.Text2.setVisible(false);
  }
  void chartScaling() override {
    sys.Form1.CSlider3.setValue(42.0f);
    sys.Form1.CKnob1.setValue(5.0f);
  }
  // The panel text mirrors the bit written to the line, so both are set together. This runs after
  // bindBoards, when the block has its board number if the oximeter was found.
  void holdLineLow() override {
    sys.Form1.DigitalBitOut7.setBitValue(0);
    sys.Form1.Text43.setText("False");
  }
  void showErrorCodedData() override { sys.Form4.Check11.setValue(vb::CheckBox::Checked); }

 private:
  System& sys;
};

// Later texts overwrite earlier ones, so the test for both boards missing must follow the single
// ones. With both found the line is hidden. A missing analog output board is not reported here.
void reportMissingHardware(System& sys, const DetectedBoards& d) {
  vb::TextBox& line = sys.Form5.Text1;
  if (!d.oximeterFound) line.setText("Vantrel not Detected");
  if (!d.multiplexerFound) line.setText("Multiplexer not Detected");
  if (!d.oximeterFound && !d.multiplexerFound) line.setText("Vantrel and Multiplexer not Detected");
  if (d.oximeterFound && d.multiplexerFound) line.setVisible(false);
}

// Reads the board numbers from the engine window, so Loaded has to store them there first. Blocks
// of a board that was not found get no number here.
void bindBoards(System& sys, const DetectedBoards& d) {
  Form1& e = sys.Form1;
  if (d.oximeterFound) {
    for (daq::BoardBlock* b : std::initializer_list<daq::BoardBlock*>{
             &e.AnalogInScan1, &e.AnalogOut1, &e.AnalogOut2, &e.DigitalBitOut1, &e.DigitalBitOut2, &e.DigitalBitOut3,
             &e.DigitalBitOut4, &e.DigitalBitOut5, &e.DigitalBitOut6, &e.DigitalBitOut7, &e.DigitalBitIn1,
             &e.DigitalBitIn2, &e.DigitalBitIn3, &e.DigitalBitIn4})
      b->setBoardNum(e.OximeterBoard);
  } else {
    sys.Form4.CommandButton1.setEnabled(false);
    sys.Form9.CommandButton1.setEnabled(false);
  }
  // There is no else branch: without this board no control is disabled.
  if (d.analogOutFound)
    for (daq::AnalogOut* o : {&e.AnalogOut3, &e.AnalogOut4, &e.AnalogOut5, &e.AnalogOut6, &e.AnalogOut7, &e.AnalogOut8,
                              &e.AnalogOut9, &e.AnalogOut10})
      o->setBoardNum(e.AnalogOutBoard);
  Form28& mux = sys.Form28;
  if (d.multiplexerFound) {
    for (daq::DigitalBitOut* o : {&mux.DigitalBitOut1, &mux.DigitalBitOut2, &mux.DigitalBitOut3, &mux.DigitalBitOut4,
                                  &mux.DigitalBitOut5, &mux.DigitalBitOut6})
      o->setBoardNum(e.MultiplexerBoard);
    sys.Form4.Command13.setEnabled(true);
    sys.Form9.Command13.setEnabled(true);
    sys.Form4.Text20.setForeColor(vb::colors::WindowText);
    sys.Form9.Text20.setForeColor(vb::colors::WindowText);
    // The option and the output bit are set after the board numbers, so the write goes to the
    // multiplexer's board. Form5::Command3_Click sets the same bit again when monitoring is
    // started.
    mux.Option1(0).setValue(true);
    mux.DigitalBitOut6.setBitValue(1);
  } else {
    // The button state and the colour of Text20 change together in both windows; keep the two
    // branches in step.
    sys.Form4.Command13.setEnabled(false);
    sys.Form9.Command13.setEnabled(false);
    sys.Form4.Text20.setForeColor(vb::colors::White);
    sys.Form9.Text20.setForeColor(vb::colors::White);
  }
}

// Must follow bindBoards, so that the zeros written to the outputs reach the board that was found.
void scanAndOutputStartState(System& sys) {
  Form1& e = sys.Form1;
  e.AnalogInScan1.setRate(300);
  e.AnalogInScan1.setSamplesPerBlock(217);
  // The drive sliders and the two analog outputs are zeroed separately, so the panel and the
  // outputs both start at 0.
  e.CSlider1.setValue(0.0f);
  e.CSlider2.setValue(0.0f);
  e.AnalogOut1.setValue(0.0);
  e.AnalogOut2.setValue(0.0);
  for (instruments::CToggleSwitch* s : {&e.CToggleSwitch1, &e.CToggleSwitch2, &e.CToggleSwitch3, &e.CToggleSwitch4,
                                        &e.CToggleSwitch5, &e.CToggleSwitch6, &e.CToggleSwitch7})
    s->setValue(false);
  // The one switch set on here. Switches 9 to 11 are left as they are.
  e.CToggleSwitch8.setValue(true);
}

void makeTextFileFolder(System& sys) {
  // Every missing level is made, so a drive without "C:\zar" still gets the folder.
  const auto folder = sys.runtime().paths().toNative("C:\\zar\\Kavid Text Files");
  // Testing first means an existing folder is not created again.
  if (!vbrt::folderExists(folder)) vbrt::createFolder(folder);
}

}  // namespace

// Brings one board's calibration into force and shows its gains. The work is done by the
// calibration function of the same name; this method supplies the callback and copies the result
// into the window.
void Form1::GetGainValues1(std::string& boardnumber) {
  // The defaults (and the file's version) are in force before "Calibration not confirmed" shows.
  const auto putInForce = [this](const calibration::CalibrationResult& r) {
    RedGainCal = r.gains.red;
    IRGainCal = r.gains.ir;
    // An absent version leaves the caption as it stands.
    if (r.label6) sys.Form5.Label6.setCaption(*r.label6);
  };
  const calibration::CalibrationResult r =
      calibration::GetGainValues1(boardnumber, sys.runtime(), calibration::builtInTable(), putInForce);
  // Applied again because the final result may differ from what the callback received. Repeating
  // it does no harm, as it only assigns.
  putInForce(r);
  for (int16_t k = 0; k < 8; ++k) Label11(k).setCaption(r.label11[size_t(k)]);
}

// Runs the start-up in a fixed order: menu first, then board search, board numbers, output states,
// limits and remaining start values. Later steps use what earlier ones stored, so moving one means
// checking what it reads.
void Form1::Loaded() {
  fillAlarmPickLists(sys);

  // The menu is up before the board search begins, so its "Detecting Hardware" text can be seen
  // meanwhile.
  Hide();
  sys.Form5.Show();

  Form4& mon = sys.Form4;
  mon.Check9.setValue(vb::CheckBox::Checked);
  mon.Check9.setCaption("Cruise Control ON");
  mon.CheckBox2.setCheckValue(true);
  mon.CheckBox3.setCheckValue(true);
  mon.CheckBox4.setCheckValue(false);
  mon.CheckBox5.setCheckValue(true);
  mon.CheckBox6.setCheckValue(true);

  CLed3.setValue(false);
  CLed4.setValue(false);
  CLed5.setValue(false);

  applyStartValuesA(*this, sys.Globals);

  mon.Text12.setVisible(false);
  sys.Form9.Text12.setVisible(false);

  daq::BoardLibrary& library = sys.boards();
  registerBoards(library);
  // Gains are read during the scan, from the key of a board it reports. The key is const but
  // GetGainValues1 takes a changeable string, hence the local copy.
  const DetectedBoards found = scanBoards(library, [&](int32_t, const std::string& key) {
    std::string boardnumber = key;
    GetGainValues1(boardnumber);
  });
  sys.Globals.OximeterFound = found.oximeterFound;
  sys.Globals.AnalogOutBoardFound = found.analogOutFound;
  sys.Globals.MultiplexerFound = found.multiplexerFound;
  // A number is stored only for a board that was found; otherwise the member keeps its earlier
  // value. This must come before bindBoards, which reads these members.
  if (found.oximeterFound) OximeterBoard = found.oximeter;
  if (found.analogOutFound) AnalogOutBoard = found.analogOut;
  if (found.multiplexerFound) MultiplexerBoard = found.multiplexer;

  reportMissingHardware(sys, found);
  bindBoards(sys, found);

  applyRunStateStartValues(sys.Globals);
  scanAndOutputStartState(sys);

  // Default limits go in before the presets, so they are already in place if the presets file
  // cannot be used.
  setDefaultLimitTexts(sys);
  loadAlarmPresets(sys);

  // A local object is enough, as it is needed only during the call below.
  StartUpControls controls(sys);
  applyStartValuesB(*this, sys.Globals, controls);

  sys.Form5.Show();
  applyStartValuesC(sys.Globals);
  makeTextFileFolder(sys);
}

}  // namespace vantrel
