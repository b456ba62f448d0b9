#pragma once
// The main menu "Vantrel Main": where the operator starts monitoring, sees the training notice,
// starts the WinDaq program and ends the program. Its hidden controls are developer settings
// that nothing makes visible.
#include "platform/blocks/Execute.h"
#include "platform/blocks/UiBlocks.h"
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form5 : public Window {
 public:
  explicit Form5(System& system);

  // Title banner.
  vb::PictureBox Picture1{*this, "Picture1"};
  vb::Label Label1{*this, "Label1"};
  vb::Label Label3{*this, "Label3"};

  vb::Label Label2{*this, "Label2"};  // "Returning to Main Menu" banner
  vb::CommandButton Command3{*this, "Command3"};
  blocks::CommandButton CommandButton2{*this, "CommandButton2"};
  blocks::CommandButton CommandButton1{*this, "CommandButton1"};
  vb::CommandButton Command4{*this, "Command4"};
  vb::TextBox Text1{*this, "Text1"};  // hardware status line
  vb::Label Label6{*this, "Label6"};  // version
  vb::Label Label4{*this, "Label4"};  // use notice

  blocks::CBExecute CBExecute1{*this, "CBExecute1"};

  // Hidden developer settings.
  vb::CommandButton Command1{*this, "Command1"};
  vb::TextBox Text3{*this, "Text3"};
  vb::CommandButton Command5{*this, "Command5"};
  vb::Frame Frame1{*this, "Frame1"};
  vb::OptionButton Option1{*this, "Option1"};
  vb::OptionButton Option2{*this, "Option2"};
  vb::CheckBox Check5{*this, "Check5"};
  blocks::TextBox TextBox3{*this, "TextBox3"};
  blocks::TextBox TextBox1{*this, "TextBox1"};

  void Command3_Click();        // "Monitor Subject"
  void Command4_Click();        // "Close Program"
  void CommandButton2_Click();  // "Free Training"
  void Command1_Click();        // "Set Wavelengths"
  void Command5_Click();        // "Set New Breathing Cutoff"

 private:
};

}  // namespace vantrel
