#pragma once
// The developer window of the three FFT heart-rate passes, opened from Form12's "triple ffts":
// each pass's spectrum and harmonic peak table, and the infrared rail evaluation.
#include "platform/instruments/Instruments.h"
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form16 : public Window {
 public:
  explicit Form16(System& system);

  instruments::CScope CScope1{*this, "CScope1"};  // long pass
  instruments::CScope CScope2{*this, "CScope2"};  // medium pass
  instruments::CScope CScope3{*this, "CScope3"};  // short pass
  instruments::CScope CScope4{*this, "CScope4"};
  instruments::Grid Grid1{*this, "Grid1"};  // harmonic peaks of the long pass
  instruments::Grid Grid2{*this, "Grid2"};  // medium pass
  instruments::Grid Grid3{*this, "Grid3"};  // short pass

  // The rail evaluation: a title and three counts.
  vb::ControlArray<vb::Label> Label1{*this, "Label1", 4};
  vb::TextBox Text1{*this, "Text1"};  // "# of samples in the rail"
  vb::TextBox Text2{*this, "Text2"};  // "% of samples in the rail"
  vb::TextBox Text3{*this, "Text3"};  // "# of times in the rail"

  vb::CommandButton Command1{*this, "Command1"};  // "+"
  vb::CommandButton Command2{*this, "Command2"};  // "-"
  vb::CommandButton Command4{*this, "Command4"};  // "zoom in X"
  vb::CommandButton Command5{*this, "Command5"};  // "zoom out X"

  void Command1_Click();
  void Command2_Click();
  void Command4_Click();
  void Command5_Click();
};

}  // namespace vantrel
