#pragma once
// The weight check of the set-up sequence: eight frames at the same place, one shown by the
// sensor choice. Frames 1 to 6 give a sensor's weight range and ask for confirmation; frames
// 7 and 8 first ask whether a mouse is shaved, which sets the range shown in frame 1 or 2.
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form21 : public Window {
 public:
  explicit Form21(System& system);

  vb::Frame Frame1{*this, "Frame1"};  // XS collar and throat sensors
  vb::Frame Frame2{*this, "Frame2"};  // S sensors of an adult mouse
  vb::Frame Frame3{*this, "Frame3"};  // S sensors of a neonatal rat
  vb::Frame Frame4{*this, "Frame4"};  // M sensors
  vb::Frame Frame5{*this, "Frame5"};  // L, XL and 2XL sensors
  vb::Frame Frame6{*this, "Frame6"};  // thigh sensors of rats
  vb::Frame Frame7{*this, "Frame7"};  // shaved question before frame 1
  vb::Frame Frame8{*this, "Frame8"};  // shaved question before frame 2

  // Weight ranges (2 to 9) and questions (0, 1, 10 to 15), placed in their frames.
  vb::ControlArray<vb::Label> Label1{*this, "Label1", 16};

  // In each of frames 1 to 6 a "YES" and a "NO, see sizing chart"; in frames 7 and 8 "YES" and "NO".
  vb::CommandButton Command1{*this, "Command1"};
  vb::CommandButton Command2{*this, "Command2"};
  vb::CommandButton Command3{*this, "Command3"};
  vb::CommandButton Command4{*this, "Command4"};
  vb::CommandButton Command5{*this, "Command5"};
  vb::CommandButton Command6{*this, "Command6"};
  vb::CommandButton Command7{*this, "Command7"};
  vb::CommandButton Command8{*this, "Command8"};
  vb::CommandButton Command9{*this, "Command9"};
  vb::CommandButton Command10{*this, "Command10"};
  vb::CommandButton Command11{*this, "Command11"};
  vb::CommandButton Command12{*this, "Command12"};
  vb::CommandButton Command13{*this, "Command13"};
  vb::CommandButton Command14{*this, "Command14"};
  vb::CommandButton Command15{*this, "Command15"};
  vb::CommandButton Command16{*this, "Command16"};

  // The answers; defined with the set-up sequence.
  void Command1_Click(); void Command2_Click(); void Command3_Click(); void Command4_Click();
  void Command5_Click(); void Command6_Click(); void Command7_Click(); void Command8_Click();
  void Command9_Click(); void Command10_Click(); void Command11_Click(); void Command12_Click();
  void Command13_Click(); void Command14_Click(); void Command15_Click(); void Command16_Click();

  // Frame<n> (1 to 8) visible and the seven others hidden, set in the order Frame1 to Frame8.
  void showOnlyFrame(int16_t n);

 private:
  void design();
};

}  // namespace vantrel
