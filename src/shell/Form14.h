#pragma once
// The training notice, shown by "Free Training" on the main menu; "Continue" hides it.
#include <string_view>

#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

// Where customers book their training. Change them here only.
struct TrainingContacts {
  static constexpr std::string_view Booking = "1-800-555-0147";
  static constexpr std::string_view International = "+1-203-555-0183";
};

class Form14 : public Window {
 public:
  explicit Form14(System& system);

  vb::TextBox Text1{*this, "Text1"};
  vb::TextBox Text2{*this, "Text2"};
  vb::TextBox Text3{*this, "Text3"};
  vb::TextBox Text4{*this, "Text4"};
  vb::TextBox Text5{*this, "Text5"};
  vb::TextBox Text6{*this, "Text6"};
  vb::TextBox Text7{*this, "Text7"};
  vb::CommandButton Command1{*this, "Command1"};

  void Command1_Click();  // "Continue"
};

}  // namespace vantrel
