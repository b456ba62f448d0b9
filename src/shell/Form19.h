#pragma once
// The advice shown when the LED drives cannot raise the light enough; "OK" hides it.
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form19 : public Window {
 public:
  explicit Form19(System& system);

  vb::TextBox Text1{*this, "Text1"};
  vb::CommandButton Command1{*this, "Command1"};

  void Command1_Click();  // "OK"
};

}  // namespace vantrel
