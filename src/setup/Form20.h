#pragma once
// The subject class of the set-up sequence: which of the five kinds of subject is monitored.
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form20 : public Window {
 public:
  explicit Form20(System& system);

  vb::Label Label1{*this, "Label1"};  // "Choose the subject that you wish to monitor:"

  vb::Frame Frame1{*this, "Frame1"};              // "Mouse"
  vb::CommandButton Command1{*this, "Command1"};  // "Neonatal Mouse"
  vb::CommandButton Command2{*this, "Command2"};  // "Adult Mouse"

  vb::Frame Frame2{*this, "Frame2"};              // "Rat"
  vb::CommandButton Command3{*this, "Command3"};  // "Neonatal Rat"
  vb::CommandButton Command4{*this, "Command4"};  // "Medium Rat <= 100 grams"
  vb::CommandButton Command5{*this, "Command5"};  // "Large Rat > 100 grams"

  // The subject class; defined with the set-up sequence.
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();

 private:
  void design();
};

}  // namespace vantrel
