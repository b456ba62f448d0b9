#pragma once
// A message window with an empty text; nothing shows it. "OK" hides it.
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form33 : public Window {
 public:
  explicit Form33(System& system);

  vb::Label Label1{*this, "Label1"};
  vb::CommandButton Command1{*this, "Command1"};

  void Command1_Click();  // "OK"
};

}  // namespace vantrel
