#pragma once
// First window of the set-up sequence: anesthetized or awake.
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form15 : public Window {
 public:
  explicit Form15(System& system);

  vb::Label Label1{*this, "Label1"};              // the question
  vb::CommandButton Command1{*this, "Command1"};  // "Anesthetized Measurements"
  vb::CommandButton Command2{*this, "Command2"};  // "Awake Measurements"

  // The measurement mode; defined with the set-up sequence.
  void Command1_Click();  // "Anesthetized Measurements"
  void Command2_Click();  // "Awake Measurements"

 private:
  void design();
};

}  // namespace vantrel
