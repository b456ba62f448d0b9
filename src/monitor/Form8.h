#pragma once
// "Save File Type": starts a trend recording as a text or a WinDaq file, at the rate chosen.
#include "platform/blocks/FileSaveDialog.h"
#include "platform/blocks/IdleBlocks.h"
#include "platform/blocks/UiBlocks.h"
#include "monitor/TrendRecording.h"
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form8 : public Window {
 public:
  explicit Form8(System& system);

  vb::Label Label1{*this, "Label1"};
  vb::CommandButton Command1{*this, "Command1"};  // "Text File"
  vb::CommandButton Command2{*this, "Command2"};  // "Windaq File"
  vb::Frame Frame1{*this, "Frame1"};              // "Data File Sample Rate"
  vb::OptionButton Option1{*this, "Option1"};     // 1 Hz
  vb::OptionButton Option2{*this, "Option2"};     // 5 Hz
  vb::OptionButton Option3{*this, "Option3"};     // 15 Hz
  vb::Label Label2{*this, "Label2"};
  vb::CommandButton Command3{*this, "Command3"};  // "Cancel"

  blocks::CbFileSaveDlg CbFileSaveDlg1{*this, "CbFileSaveDlg1"};
  // Receives the save dialog's confirmation through the wiring.
  blocks::TextBox TextBox1{*this, "TextBox1"};
  blocks::Inhibit Inhibit1{*this, "Inhibit1"};

  // The open text trend file, and the last records written when the program ends.
  TrendRecorder Recorder{sys};

  void Command1_Click();  // "Text File"
  void Command2_Click();  // "Windaq File"
  void Command3_Click();  // "Cancel"
};

}  // namespace vantrel
