#pragma once
// The temperature window: the probe reading in large type, and behind "Options" the unit, the
// alarm window and the current probe's offset. Beyond its right edge sit the temperature
// converter's line switches and readouts, which the measurement drives.
#include "platform/blocks/UiBlocks.h"
#include "platform/instruments/CLed.h"
#include "platform/instruments/CToggleSwitch.h"
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form26 : public Window {
 public:
  explicit Form26(System& system);

  vb::Label Label4{*this, "Label4"};              // the reading
  vb::CommandButton Command4{*this, "Command4"};  // "Options"
  vb::CommandButton Command1{*this, "Command1"};  // "Hide Options"
  vb::CommandButton Command3{*this, "Command3"};  // "Close"

  vb::Frame Frame1{*this, "Frame1"};              // "Units"
  vb::OptionButton Option1{*this, "Option1"};     // "Celsius"
  vb::OptionButton Option2{*this, "Option2"};     // "Fahrenheit"
  vb::CommandButton Command2{*this, "Command2"};  // "Set Alarms"
  vb::Frame Frame2{*this, "Frame2"};              // the probe offset
  vb::TextBox Text1{*this, "Text1"};
  vb::CommandButton Command5{*this, "Command5"};  // "Apply and Save Temperature Offset (deg C)"

  // The converter lines and their diagnostics.
  vb::CommandButton Command6{*this, "Command6"};                       // "HIDE"
  instruments::CToggleSwitch CToggleSwitch1{*this, "CToggleSwitch1"};  // convert start
  instruments::CToggleSwitch CToggleSwitch2{*this, "CToggleSwitch2"};  // clock
  instruments::CToggleSwitch CToggleSwitch3{*this, "CToggleSwitch3"};  // data, shown only
  instruments::CLed CLed14{*this, "CLed14"};
  vb::Label Label1{*this, "Label1"};
  vb::Label Label2{*this, "Label2"};
  blocks::NumericText NumericText1{*this, "NumericText1"};
  vb::Label Label3{*this, "Label3"};
  blocks::NumericText NumericText2{*this, "NumericText2"};
  vb::Label Label5{*this, "Label5"};
  blocks::NumericText NumericText3{*this, "NumericText3"};
  vb::Label Label6{*this, "Label6"};
  blocks::NumericText NumericText4{*this, "NumericText4"};
  vb::Label Label7{*this, "Label7"};
  blocks::NumericText NumericText5{*this, "NumericText5"};
  vb::Label Label8{*this, "Label8"};
  blocks::NumericText NumericText6{*this, "NumericText6"};

  void Command4_Click();  // "Options"
  void Command1_Click();  // "Hide Options"
  void Command3_Click();  // "Close"
  void Command2_Click();  // "Set Alarms"
  void Option1_Click();   // "Celsius"
  void Option2_Click();   // "Fahrenheit"
  void Command6_Click();  // "HIDE"
  void Command5_Click();  // "Apply and Save Temperature Offset (deg C)"
};

}  // namespace vantrel
