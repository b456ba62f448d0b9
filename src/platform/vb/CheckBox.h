#pragma once
// A check box with the values Unchecked 0, Checked 1 and Grayed 2. Click runs whenever the
// value changes, from code or by the operator, and never when it stays the same.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/vb/Control.h"

namespace vb {

class CheckBox : public Control {
 public:
  static constexpr int16_t Unchecked = 0, Checked = 1, Grayed = 2;

  CheckBox(Form& form, std::string name, int16_t index = -1)
      : CheckBox(form, "CheckBox", std::move(name), index) {}

  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);
  ButtonStyle style() const { return style_; }
  void setStyle(ButtonStyle s);

  int16_t value() const { return value_; }
  // Throws std::invalid_argument for a value other than 0, 1 or 2.
  void setValue(int16_t v);

  // The operator's click: 0 -> 1, 1 -> 0, 2 -> 0, then Click. Nothing while not operable.
  void userClick();

  std::function<void()> onClick;

 protected:
  CheckBox(Form& form, std::string_view kind, std::string name, int16_t index);
  // After the value changed and before Click; the dataflow check box raises its event here.
  virtual void valueChanged() {}

 private:
  std::string caption_;
  ButtonStyle style_ = ButtonStyle::Standard;
  int16_t value_ = Unchecked;
};

}  // namespace vb
