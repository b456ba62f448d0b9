/*
 * Connects the monitoring window's controls to their handlers, prepares the acquisition library
 * when the window loads, and leads to the other windows. Loading comes before any acquisition,
 * since it declares the library revision and reserves the driver buffer, and either failure ends
 * the program. Most navigation goes through shared helpers that receive the system and, where
 * windows are exchanged, this window too. Leaving for the main menu is completed later, by Timer1.
 */
#include "monitor/Form4.h"

#include "monitor/Form11.h"
#include "monitor/Form9.h"
#include "monitor/MonitoringNavigation.h"
#include "shell/Form1.h"
#include "shell/Form5.h"
#include "state/System.h"

namespace vantrel {

namespace {
// This value and the buffer size below are also written out in the messages of Loaded(); change
// them together.
constexpr float kBoardLibraryRevision = 5.53f;
constexpr int32_t kDriverBufferSamples = 248;
}  // namespace

Form4::Form4(System& system)
    : Window(system, "Form4", "Monitor Subject", false), WriteDataqFile1(system.runtime()) {
  design();
  connectWindowControls();
  Command10.onClick = [this] { Command10_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  WriteDataqFile1.onWriterError = [this](int32_t code) { WriteDataqFile1_WriterError(code); };
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Command11.onClick = [this] { Command11_Click(); };
  Command12.onClick = [this] { Command12_Click(); };
  Command13.onClick = [this] { Command13_Click(); };
  Command15.onClick = [this] { Command15_Click(); };
  Command16.onClick = [this] { Command16_Click(); };
  Check11.onClick = [this] { Check11_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
  Command9.onClick = [this] { Command9_Click(); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
  CommandButton1.onClick = [this] { CommandButton1_Click(); };
  CommandButton2.onClick = [this] { CommandButton2_Click(); };
  CommandButton3.onClick = [this] { CommandButton3_Click(); };
}

void Form4::Loaded() {
  // The scopes stay unusable until the first Start/Reset gives them something to show.
  for (instruments::CScope* s : {&CScope1, &CScope2, &CScope3, &CScope4}) s->setEnabled(false);

  // Without the library's revision or the driver buffer nothing can be acquired: say so, then end.
  float revision = kBoardLibraryRevision;
  // Zero means the library accepted the revision; any other result is an error code.
  if (sys.boards().cbDeclareRevision(revision) != 0) {
    sys.runtime().messageBox("QVT", "The data acquisition library refused revision 5.53. The program will end.");
    sys.runtime().endProgram();
  }
  // A handle of 0 means no memory was reserved. The handle is kept in a member because the buffer
  // outlives this call.
  bufferHandle_ = sys.boards().cbWinBufAlloc(kDriverBufferSamples);
  if (bufferHandle_ == 0) {
    sys.runtime().messageBox("QVT",
                             "The data acquisition library could not reserve a driver buffer of 248 samples. "
                             "The program will end.");
    sys.runtime().endProgram();
  }
}

void Form4::Command1_Click() {
  // When the helper returns false, the button on Form5 and the timer stay as they were.
  if (!returnToMainMenu(sys, *this)) return;
  sys.Form5.Command3.setEnabled(false);
  Timer1.setEnabled(true);
}

void Form4::Timer1_Timer() {
  endMainMenuWait(sys);
  // A timer repeats until disabled, so this makes the wait end once for each return to the menu.
  Timer1.setEnabled(false);
}

void Form4::Command2_Click() { swapMonitoringWindow(sys, *this, sys.Form9); }

void Form4::Command11_Click() {
  sys.Form1.Show();
  // Records that the engine window was opened; Form11 below is shown without such a flag.
  sys.Globals.EngineWindowShown = true;
}

void Form4::Command12_Click() { sys.Form11.Show(); }
void Form4::Command13_Click() { showMultiplexerWindow(sys); }
void Form4::Command15_Click() { showTemperatureWindow(sys); }
void Form4::Command16_Click() { showScheduler(sys); }

void Form4::Check11_Click() {
  // Any state other than Checked, not just a cleared box, gives the "Hide" caption.
  Check11.setCaption(Check11.value() == vb::CheckBox::Checked ? "Show Error Coded Data" : "Hide Error Coded Data");
}

}  // namespace vantrel
