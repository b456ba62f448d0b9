#pragma once
// "Message Center": the developer window of the light and gain stages' messages, the signal
// windows the wiring hands on (heart-rate and breath windows, breath spectrum), the harmonic
// peak table and diagnostic readouts. Opened from the engine window's "FFT Screen".
#include "platform/instruments/Instruments.h"
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form3 : public Window {
 public:
  explicit Form3(System& system);

  instruments::CScope CScope1{*this, "CScope1"};  // heart-rate spectrum block output
  instruments::CScope CScope2{*this, "CScope2"};  // infrared window of the hub
  instruments::CScope CScope3{*this, "CScope3"};  // breath spectrum; its cursors drive the cursor readout
  instruments::CScope CScope4{*this, "CScope4"};  // breath window of the hub
  instruments::CStripChart CStripChart1{*this, "CStripChart1"};
  instruments::Grid Grid1{*this, "Grid1"};  // harmonic peaks of the long pass

  // Messages of the light and gain stages.
  vb::TextBox Text1{*this, "Text1"};    // red DC status
  vb::TextBox Text2{*this, "Text2"};    // red drive and gain steps
  vb::TextBox Text3{*this, "Text3"};    // infrared drive and gain steps
  vb::TextBox Text4{*this, "Text4"};    // infrared DC status
  vb::TextBox Text10{*this, "Text10"};  // AC and DC limits
  vb::TextBox Text12{*this, "Text12"};  // infrared AC limits
  // Diagnostic readouts.
  vb::TextBox Text5{*this, "Text5"};    // "Beer's Law SpO2:"
  vb::TextBox Text6{*this, "Text6"};    // "FFT Based SpO2 Calc"
  vb::TextBox Text7{*this, "Text7"};    // "Pulse Amp"
  vb::TextBox Text8{*this, "Text8"};    // breath-rate low cut-off
  vb::TextBox Text9{*this, "Text9"};    // breath-rate high cut-off
  vb::TextBox Text13{*this, "Text13"};  // extinction coefficients
  vb::TextBox Text14{*this, "Text14"};
  vb::TextBox Text15{*this, "Text15"};
  vb::TextBox Text16{*this, "Text16"};
  vb::ControlArray<vb::Label> Label1{*this, "Label1", 15};  // captions of the fields

  vb::CommandButton Command1{*this, "Command1"};  // "Close"
  vb::CommandButton Command2{*this, "Command2"};  // "Make BR FFT y scale bigger" (x 2)
  vb::CommandButton Command3{*this, "Command3"};  // "Make BR FFT y scale bigger" (x 0.5)
  vb::CommandButton Command4{*this, "Command4"};  // "Zoom out X scale"
  vb::CommandButton Command5{*this, "Command5"};  // "Zoom in X scale"

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
};

}  // namespace vantrel
