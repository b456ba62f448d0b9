#pragma once
// The sensor check, asked at the first restart after a Stop.
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form23 : public Window {
 public:
  explicit Form23(System& system);

  vb::Label Label1{*this, "Label1"};              // "Did you change sensor size or type?"
  vb::CommandButton Command1{*this, "Command1"};  // "YES"
  vb::CommandButton Command2{*this, "Command2"};  // "NO"

  // The sensor check's answers; defined with the set-up sequence.
  void Command1_Click();  // "YES"
  void Command2_Click();  // "NO"

 private:
  void design();
};

}  // namespace vantrel
