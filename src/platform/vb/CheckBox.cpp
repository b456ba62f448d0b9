/*
 * Keeps a check box's state; the operator's click ends in setValue(), so it passes the same range
 * check and raises the same events as a change from code.
 */
#include "platform/vb/CheckBox.h"

#include <stdexcept>

#include "platform/vb/Property.h"

namespace vb {

CheckBox::CheckBox(Form& form, std::string_view kind, std::string name, int16_t index)
    : Control(form, kind, std::move(name), index) {}

void CheckBox::setCaption(std::string c) {
  if (detail::assign(caption_, std::move(c))) changed();
}

void CheckBox::setStyle(ButtonStyle s) {
  if (detail::assign(style_, s)) changed();
}

void CheckBox::setValue(int16_t v) {
  if (v < Unchecked || v > Grayed)
    throw std::invalid_argument(endpointPath() + ": check box value " + std::to_string(v));
  // Stopping on an equal value also ends the recursion when a Click handler sets the value again.
  if (!detail::assign(value_, v)) return;
  changed();
  valueChanged();
  fire(onClick);
}

void CheckBox::userClick() {
  if (!operable()) return;
  setValue(value_ == Unchecked ? Checked : Unchecked);
}

}  // namespace vb
