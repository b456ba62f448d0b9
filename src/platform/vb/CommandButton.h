#pragma once
// A push button. The operator's press and `setValue(true)` from code both run Click.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/vb/Control.h"

namespace vb {

class CommandButton : public Control {
 public:
  CommandButton(Form& form, std::string name, int16_t index = -1)
      : CommandButton(form, "CommandButton", std::move(name), index) {}

  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);
  ButtonStyle style() const { return style_; }
  void setStyle(ButtonStyle s);

  // Reads false; setting true runs Click (code is never blocked by the enabled state).
  bool value() const { return false; }
  void setValue(bool v);

  // The operator presses the button; nothing while it is not operable.
  void press();

  std::function<void()> onClick;

 protected:
  CommandButton(Form& form, std::string_view kind, std::string name, int16_t index);
  // What a press does once it is allowed; the dataflow button adds its event.
  virtual void pressed() { fire(onClick); }

 private:
  std::string caption_;
  ButtonStyle style_ = ButtonStyle::Standard;
};

}  // namespace vb
