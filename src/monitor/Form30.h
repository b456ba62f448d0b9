#pragma once
// The auto-cycle summary: one row of results per multiplexer subject, the core temperatures of
// subjects 1 to 8 with their probe offsets, and the cycle's time-out and skip controls.
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form30 : public Window {
 public:
  explicit Form30(System& system);

  // Column headings, two lines each; 10 and 11 are the distention units.
  vb::ControlArray<vb::Label> Label1{*this, "Label1", 16};

  // One row per subject (element = subject - 1).
  vb::ControlArray<vb::Label> Label3{*this, "Label3", 16};     // custom ID
  vb::ControlArray<vb::TextBox> Text10{*this, "Text10", 16};  // subject number
  vb::ControlArray<vb::TextBox> Text8{*this, "Text8", 16};    // SpO2
  vb::ControlArray<vb::TextBox> Text7{*this, "Text7", 16};    // heart rate
  vb::ControlArray<vb::TextBox> Text9{*this, "Text9", 16};    // breath rate
  vb::ControlArray<vb::TextBox> Text6{*this, "Text6", 16};    // pulse distention
  vb::ControlArray<vb::TextBox> Text15{*this, "Text15", 16};  // breath distention
  // Probes exist for subjects 1 to 8 only.
  vb::ControlArray<vb::TextBox> Text4{*this, "Text4", 8};     // core temperature
  vb::ControlArray<vb::TextBox> Text1{*this, "Text1", 8};     // probe offset, deg C (hidden)

  vb::CheckBox Check1{*this, "Check1"};            // "Time Out Timer"
  vb::CommandButton Command2{*this, "Command2"};  // "Skip Subject"
  vb::CommandButton Command1{*this, "Command1"};  // "Subject Selection"
  vb::CommandButton Command4{*this, "Command4"};  // "Apply an offset to the temperature probes"
  vb::CommandButton Command3{*this, "Command3"};  // "Apply and Save Temperature Offsets (deg C)"

  void Command1_Click();  // "Subject Selection"

  // Defined with the auto cycle and the probe offsets.
  void Command2_Click();  // "Skip Subject"
  void Command4_Click();  // "Apply an offset to the temperature probes"
  void Command3_Click();  // "Apply and Save Temperature Offsets (deg C)"

 private:
  void design();
};

}  // namespace vantrel
