#pragma once
// The scheduler: monitoring switched on and off in a fixed rhythm of ON and OFF minutes while
// "AUTO TIMER START" is armed, with a countdown of the present phase.
#include <cstdint>

#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form34 : public Window {
 public:
  explicit Form34(System& system);

  vb::CheckBox Check2{*this, "Check2"};  // "AUTO TIMER START", drawn as a button

  vb::Label Label2{*this, "Label2"};    // "Time ON (minutes):"
  vb::TextBox Text3{*this, "Text3"};    // ON minutes
  vb::Label Label3{*this, "Label3"};    // "Time OFF (minutes):"
  vb::TextBox Text5{*this, "Text5"};    // OFF minutes

  vb::Frame Frame1{*this, "Frame1"};    // "Timer options:"
  vb::CheckBox Check4{*this, "Check4"};  // "Increment FM with every new on cycle"

  vb::Label Label1{*this, "Label1"};                        // counter title
  vb::ControlArray<vb::TextBox> Text1{*this, "Text1", 2};  // minutes left, ":ss"

  vb::CommandButton Command1{*this, "Command1"};  // "Close"

  vb::Timer Timer1{*this, "Timer1"};  // ON phase ticks
  vb::Timer Timer2{*this, "Timer2"};  // OFF phase ticks

  // Ticks counted in the present ON and OFF phase; 32-bit, so a phase may last longer than the
  // 546 minutes a 16-bit count holds.
  int32_t Timeronindex = 0;
  int32_t Timeroffindex = 0;

  void Command1_Click();  // "Close"

  // The scheduling itself; defined with it.
  void Check2_Click();  // "AUTO TIMER START"
  void Timer1_Timer();  // ON tick
  void Timer2_Timer();  // OFF tick

 private:
  void design();
};

}  // namespace vantrel
