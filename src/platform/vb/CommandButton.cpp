/*
 * Runs Click along two paths: setValue(true) fires the handler directly, while press() first
 * requires operable() and then calls the virtual pressed(), which a derived button can extend.
 */
#include "platform/vb/CommandButton.h"

#include "platform/vb/Property.h"

namespace vb {

CommandButton::CommandButton(Form& form, std::string_view kind, std::string name, int16_t index)
    : Control(form, kind, std::move(name), index) {}

void CommandButton::setCaption(std::string c) {
  if (detail::assign(caption_, std::move(c))) changed();
}

void CommandButton::setStyle(ButtonStyle s) {
  if (detail::assign(style_, s)) changed();
}

void CommandButton::setValue(bool v) {
  if (v) fire(onClick);
}

void CommandButton::press() {
  if (operable()) pressed();
}

}  // namespace vb
