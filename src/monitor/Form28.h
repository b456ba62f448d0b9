#pragma once
// The multiplexer window: one measurement unit serving up to sixteen subjects. In manual mode
// the subject options switch at once; in auto mode the subject boxes and the interval choose
// the cycle. The address switches drive the multiplexer board's lines through the wiring.
#include <cstdint>

#include "platform/blocks/UiCommandButton.h"
#include "platform/blocks/UiNumericText.h"
#include "platform/daq/DigitalBits.h"
#include "platform/instruments/CToggleSwitch.h"
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form28 : public Window {
 public:
  explicit Form28(System& system);

  // Subjects: options in manual mode, boxes for the cycle in auto mode, at the same rows.
  vb::ControlArray<vb::OptionButton> Option1{*this, "Option1", 16};  // "Subject 1" .. "Subject 16"
  vb::ControlArray<vb::CheckBox> Check1{*this, "Check1", 16};        // "Subject 1" .. "Subject 16"
  vb::Frame Frame1{*this, "Frame1"};                                 // "Custom ID "
  vb::ControlArray<vb::TextBox> Text1{*this, "Text1", 16};           // custom IDs

  // What the cycle waits for on each subject.
  vb::Frame Frame2{*this, "Frame2"};        // "Time Interval"
  vb::OptionButton Option2{*this, "Option2"};  // "Valid SpO2"
  vb::OptionButton Option3{*this, "Option3"};  // "Valid Heart Rate"
  vb::OptionButton Option4{*this, "Option4"};  // "Valid Breath Rate"
  vb::Label Label2{*this, "Label2"};           // "Seconds:"
  vb::ComboBox Combo1{*this, "Combo1"};        // dwell seconds

  // Mode and window buttons.
  blocks::CommandButton CommandButton1{*this, "CommandButton1"};  // "Start Auto Cycle" (starts the scan)
  vb::CommandButton Command6{*this, "Command6"};  // "Auto Cycle"
  vb::CommandButton Command4{*this, "Command4"};  // "Return to Manual Select"
  vb::CommandButton Command2{*this, "Command2"};  // "Auto Cycle Summary"
  vb::CommandButton Command5{*this, "Command5"};  // "Close "
  vb::CommandButton Command1{*this, "Command1"};  // "X"

  // The multiplexer address: A2, A1, A0 of the subject within its bank, and the two bank
  // enables; the wiring copies each switch to the line of the same number.
  vb::Frame Frame3{*this, "Frame3"};  // "Multiplexer Address"
  instruments::CToggleSwitch CToggleSwitch1{*this, "CToggleSwitch1"};  // "A2"
  instruments::CToggleSwitch CToggleSwitch2{*this, "CToggleSwitch2"};  // "A1"
  instruments::CToggleSwitch CToggleSwitch3{*this, "CToggleSwitch3"};  // "A0"
  instruments::CToggleSwitch CToggleSwitch4{*this, "CToggleSwitch4"};  // "Lwr EN"
  instruments::CToggleSwitch CToggleSwitch5{*this, "CToggleSwitch5"};  // "Upr EN"
  vb::Label Label3{*this, "Label3"};  // "Enable Lower 8 Switches"
  vb::Label Label4{*this, "Label4"};  // "Enable Upper 8 Switches"

  // The multiplexer board's lines: bits 0 to 4 the address, bit 5 the multiplexer enable.
  daq::DigitalBitOut DigitalBitOut1{*this, "DigitalBitOut1"};
  daq::DigitalBitOut DigitalBitOut2{*this, "DigitalBitOut2"};
  daq::DigitalBitOut DigitalBitOut3{*this, "DigitalBitOut3"};
  daq::DigitalBitOut DigitalBitOut4{*this, "DigitalBitOut4"};
  daq::DigitalBitOut DigitalBitOut5{*this, "DigitalBitOut5"};
  daq::DigitalBitOut DigitalBitOut6{*this, "DigitalBitOut6"};

  // Copies of the subject number, outside the visible area.
  vb::Label Label1{*this, "Label1"};
  blocks::NumericText NumericText2{*this, "NumericText2"};

  // A full subject switch to subject Index + 1: the engine's settle counters and measurement
  // state restart, the subject changes, and the window hides. The scan is not touched.
  void Option1_Click(int16_t Index);
  // Saves the outgoing subject's settings, makes `mouseNum` current, addresses it and runs the
  // Start/Reset set-up, from its saved settings when it has them. A number outside 1 to 16
  // turns the address lines off and changes nothing else.
  void ChangeSubject(int16_t mouseNum);
  // The engine's gain switches, LED drives and DC goals into row `mouseNum` of the settings.
  void StoreGains(int16_t mouseNum);

  void Command1_Click();  // "X"
  void Command5_Click();  // "Close "

  // The auto cycle's view and start; defined with the auto cycle.
  void Command6_Click();         // "Auto Cycle"
  void Command4_Click();         // "Return to Manual Select"
  void Command2_Click();         // "Auto Cycle Summary"
  void CommandButton1_Click();   // "Start Auto Cycle"

 private:
  void design();
  void setAddress(int16_t mouseNum);
};

}  // namespace vantrel
