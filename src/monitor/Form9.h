#pragma once
// The compact monitoring window: the five result readouts, the live pleth chart and the
// window buttons, without trend scopes.
#include "platform/blocks/UiBlocks.h"
#include "platform/instruments/CStripChart.h"
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form9 : public Window {
 public:
  explicit Form9(System& system);

  // Start, pause and stop (wired to the scan).
  blocks::CommandButton CommandButton1{*this, "CommandButton1"};  // "Start/Reset"
  blocks::CommandButton CommandButton2{*this, "CommandButton2"};  // "Pause"
  blocks::CommandButton CommandButton3{*this, "CommandButton3"};  // "Stop"
  vb::CheckBox Check9{*this, "Check9"};                            // "Cruise Control"

  // Window buttons.
  vb::CommandButton Command1{*this, "Command1"};    // "Premium Monitoring"
  vb::CommandButton Command3{*this, "Command3"};    // "Main Menu"
  vb::CommandButton Command13{*this, "Command13"};  // "Multiplexer Menu"
  vb::CommandButton Command15{*this, "Command15"};  // "View Temperature Window"
  vb::CommandButton Command16{*this, "Command16"};  // "Sch"

  // Alarms and file marks.
  vb::CommandButton Command2{*this, "Command2"};  // "Set Alarms"
  vb::CommandButton Command9{*this, "Command9"};  // "Alarm Silent"
  vb::CommandButton Command4{*this, "Command4"};  // "Mark Trend File"
  vb::TextBox Text11{*this, "Text11"};            // file-mark count
  vb::Label Label2{*this, "Label2"};              // "Subject:"
  vb::TextBox Text20{*this, "Text20"};            // multiplexer subject number

  // Readouts under their row heads (Label1 in the same order).
  vb::ControlArray<vb::Label> Label1{*this, "Label1", 5};
  vb::TextBox Text6{*this, "Text6"};  // pulse distention
  vb::TextBox Text2{*this, "Text2"};  // breath distention
  vb::TextBox Text7{*this, "Text7"};  // heart rate
  vb::TextBox Text8{*this, "Text8"};  // SpO2
  vb::TextBox Text9{*this, "Text9"};  // breath rate

  vb::TextBox Text12{*this, "Text12"};  // error message of the current result
  instruments::CStripChart CStripChart1{*this, "CStripChart1"};

  void Command1_Click();   // "Premium Monitoring"
  void Command3_Click();   // "Main Menu"
  void Command13_Click();  // "Multiplexer Menu"
  void Command15_Click();  // "View Temperature Window"
  void Command16_Click();  // "Sch"
  void Command2_Click();   // "Set Alarms"
  void Command9_Click();   // "Alarm Silent"
  void Command4_Click();   // "Mark Trend File"
  void Check9_Click();     // "Cruise Control", mirrored on the monitoring window

  // "Start/Reset", "Pause", "Stop": as the monitoring window's, with this window's presets, no
  // 0.1 V floor on resumed drives, no control-word send, and a Stop that leaves the scheduler.
  void CommandButton1_Click();
  void CommandButton2_Click();
  void CommandButton3_Click();

 private:
  void design();
};

}  // namespace vantrel
