#pragma once
// "Breath Pleth": a breath waveform window that nothing in the system opens.
#include "platform/instruments/CScope.h"
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form10 : public Window {
 public:
  explicit Form10(System& system);

  instruments::CScope CScope1{*this, "CScope1"};
  vb::TextBox Text1{*this, "Text1"};
  vb::CommandButton Command1{*this, "Command1"};  // " Close Window"

  void Command1_Click();
};

}  // namespace vantrel
