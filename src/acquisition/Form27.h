#pragma once
// The serial-control window, opened from the engine window's "See Serial Control Form": the
// latch, clock and data switches of the front-end control word, which the wiring passes to the
// oximeter board's lines, the delay lamp that paces them, and the step readouts.
#include "platform/blocks/UiBlocks.h"
#include "platform/instruments/CLed.h"
#include "platform/instruments/CToggleSwitch.h"
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form27 : public Window {
 public:
  explicit Form27(System& system);

  instruments::CToggleSwitch CToggleSwitch1{*this, "CToggleSwitch1"};  // "Latch"
  instruments::CToggleSwitch CToggleSwitch2{*this, "CToggleSwitch2"};  // "Clock"
  instruments::CToggleSwitch CToggleSwitch3{*this, "CToggleSwitch3"};  // "SData"
  instruments::CLed CLed18{*this, "CLed18"};                            // under "Duty Adj"
  blocks::NumericText NumericText1{*this, "NumericText1"};              // "Program Loop Index"
  blocks::NumericText NumericText2{*this, "NumericText2"};              // "Bit number"
  blocks::NumericText NumericText3{*this, "NumericText3"};              // "Bit value"
  vb::ControlArray<vb::Label> Label1{*this, "Label1", 4};

  vb::CommandButton Command1{*this, "Command1"};  // "Hide"

  void Command1_Click();
};

}  // namespace vantrel
