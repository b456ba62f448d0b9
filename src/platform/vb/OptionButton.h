#pragma once
// An option button. The options of one container (a frame or picture box, or the form itself
// for those without one) form a group in which at most one is set: setting one, by code or by
// the operator, clears the others without running their Click. Click runs only on the
// option whose value went from false to true; clearing an option from code runs nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/vb/Control.h"

namespace vb {

class OptionButton : public Control {
 public:
  OptionButton(Form& form, std::string name, int16_t index = -1);

  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);
  ButtonStyle style() const { return style_; }
  void setStyle(ButtonStyle s);

  bool value() const { return value_; }
  void setValue(bool v);

  // The operator's click: sets the option. Nothing while not operable.
  void userClick();

  // The other options of this option's group, in the form's registration order.
  std::vector<OptionButton*> siblings() const;

  std::function<void()> onClick;

 private:
  std::string caption_;
  ButtonStyle style_ = ButtonStyle::Standard;
  bool value_ = false;
};

}  // namespace vb
