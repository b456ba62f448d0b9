#pragma once
// The developer window of the FFT heart rate, opened from the engine window's "HR FFT screen":
// the infrared spectrum, the comb filter kernel, the vote readouts, the time-domain Hamming
// option that conditioning and breath path read, and the way to the other filter windows.
#include "platform/instruments/Instruments.h"
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form12 : public Window {
 public:
  explicit Form12(System& system);

  instruments::CScope CScope1{*this, "CScope1"};  // infrared AC spectrum
  instruments::CScope CScope2{*this, "CScope2"};  // filter kernel
  instruments::CSlider CSlider1{*this, "CSlider1"};
  vb::CheckBox Check1{*this, "Check1"};  // "apply hamming on time domain", ticked at design
  instruments::CLed CLed1{*this, "CLed1"};  // on while spectra are shown before filtering
  vb::TextBox Text1{*this, "Text1"};  // harmonic spacing vote
  vb::TextBox Text2{*this, "Text2"};  // heart rate valid, True or False
  vb::TextBox Text3{*this, "Text3"};  // golden heart-rate hold count
  vb::TextBox Text4{*this, "Text4"};  // golden heart rate
  vb::ControlArray<vb::Label> Label1{*this, "Label1", 4};

  vb::CommandButton Command1{*this, "Command1"};  // "Close"
  vb::CommandButton Command2{*this, "Command2"};  // "zoom in Y"
  vb::CommandButton Command3{*this, "Command3"};  // "zoom out Y"
  vb::CommandButton Command4{*this, "Command4"};  // "zoom in X"
  vb::CommandButton Command5{*this, "Command5"};  // "zoom out X"
  vb::CommandButton Command6{*this, "Command6"};  // "Before / After filtering"
  vb::CommandButton Command7{*this, "Command7"};  // "See Breath Filters"
  vb::CommandButton Command8{*this, "Command8"};  // "triple ffts"
  vb::CommandButton Command9{*this, "Command9"};  // "Sin Comp TD"

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();
  void Command8_Click();
  void Command9_Click();
};

}  // namespace vantrel
