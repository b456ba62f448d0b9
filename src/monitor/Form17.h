#pragma once
// The developer window of the conditioning, opened from Form12's "Sin Comp TD": the windowed
// long array, the conditioned infrared AC series and the infrared DC spectrum.
#include "platform/instruments/CScope.h"
#include "platform/vb/CommandButton.h"
#include "state/Window.h"

namespace vantrel {

class Form17 : public Window {
 public:
  explicit Form17(System& system);

  instruments::CScope CScope1{*this, "CScope1"};  // windowed long array
  instruments::CScope CScope2{*this, "CScope2"};  // conditioned infrared AC
  instruments::CScope CScope3{*this, "CScope3"};  // spectrum

  vb::CommandButton Command1{*this, "Command1"};  // "close"
  vb::CommandButton Command2{*this, "Command2"};  // "zoom in Y"
  vb::CommandButton Command3{*this, "Command3"};  // "zoom out Y"
  vb::CommandButton Command4{*this, "Command4"};  // "zoom in X"
  vb::CommandButton Command5{*this, "Command5"};  // "zoom out X"

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
};

}  // namespace vantrel
