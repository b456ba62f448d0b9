#pragma once
// "Quick Averaging Diagnostics": averages the displayed results over a chosen time, by hand or
// every few minutes (auto run), and writes each averaged data set as a row of a diagnostics file.
#include <string>

#include "platform/blocks/FileSaveDialog.h"
#include "platform/blocks/TimerBlock.h"
#include "platform/blocks/User.h"
#include "platform/instruments/CSlider.h"
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form11 : public Window {
 public:
  explicit Form11(System& system);

  instruments::CSlider CSlider1{*this, "CSlider1"};  // averaging time, s
  vb::CommandButton Command1{*this, "Command1"};     // "Begin Diagnostics"

  // Running and final averages.
  vb::Label Label3{*this, "Label3"};
  vb::TextBox Text6{*this, "Text6"};  // pulse distention
  vb::Label Label4{*this, "Label4"};
  vb::TextBox Text15{*this, "Text15"};  // breath distention
  vb::Label Label5{*this, "Label5"};
  vb::TextBox Text7{*this, "Text7"};  // heart rate
  vb::Label Label6{*this, "Label6"};
  vb::TextBox Text8{*this, "Text8"};  // SpO2
  vb::Label Label7{*this, "Label7"};
  vb::TextBox Text9{*this, "Text9"};  // breath rate

  vb::Frame Frame1{*this, "Frame1"};              // the file
  vb::CommandButton Command3{*this, "Command3"};  // "Write Data to File"
  vb::OptionButton Option2{*this, "Option2"};     // "New File"
  vb::OptionButton Option1{*this, "Option1"};     // "Append to File"
  vb::Label Label1{*this, "Label1"};
  vb::TextBox Text1{*this, "Text1"};  // data sets in the file
  vb::Label Label2{*this, "Label2"};  // file name

  vb::Frame Frame2{*this, "Frame2"};              // "Auto Run Diagnostic"
  vb::OptionButton Option4{*this, "Option4"};     // 5 minutes
  vb::OptionButton Option5{*this, "Option5"};     // 10 minutes
  vb::OptionButton Option6{*this, "Option6"};     // 15 minutes
  vb::TextBox Text2{*this, "Text2"};              // auto-run notice
  vb::CommandButton Command5{*this, "Command5"};  // "Start Auto Run Diagnostic"
  vb::CommandButton Command4{*this, "Command4"};  // "Stop "

  vb::CommandButton Command2{*this, "Command2"};  // "Close Window"

  blocks::CbFileSaveDlg CbFileSaveDlg1{*this, "CbFileSaveDlg1"};
  // Auto-run interval and averaging time-out; the wiring runs User1 and User2 on their ticks.
  blocks::TimerBlock Timer1{*this, "Timer1"};
  blocks::TimerBlock Timer2{*this, "Timer2"};
  blocks::User User1{*this, "User1"};
  blocks::User User2{*this, "User2"};

  // "New File" chosen during an auto run goes back to "Append to File": the run's file stays.
  void Option2_Click();

  void Command1_Click();  // "Begin Diagnostics"
  void Command3_Click();  // "Write Data to File"
  void Command5_Click();  // "Start Auto Run Diagnostic"
  void Command4_Click();  // "Stop "
  void Command2_Click();  // "Close Window"
  void User1_RunBlock();  // auto-run tick
  void User2_RunBlock();  // averaging time-out
  void CbFileSaveDlg1_Cancel();
  // Appends the data set as a row to the diagnostics file and ends the auto-run data set.
  void writecontdatatofile();

 private:
  void takeSubjectAndTemperature();
  void startRun();
  void armTimeout();
  // Asks for a new file; false when the operator cancelled (the window is then as before).
  bool chooseNewFile();
  // Writes one row (after the header when `create`); false after a failure, which is reported.
  bool writeRow(bool create, bool withRow, bool manual);

  std::string DiagnosticFileName;
};

}  // namespace vantrel
