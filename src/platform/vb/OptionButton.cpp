/*
 * Carries out the group rule for options. setValue finds the rest of the group through siblings(),
 * clears them, then sets its own value and fires Click; userClick takes the same path once the
 * control is operable.
 */
#include "platform/vb/OptionButton.h"

#include "platform/vb/Form.h"
#include "platform/vb/Property.h"

namespace vb {

OptionButton::OptionButton(Form& form, std::string name, int16_t index)
    : Control(form, "OptionButton", std::move(name), index) {}

void OptionButton::setCaption(std::string c) {
  if (detail::assign(caption_, std::move(c))) changed();
}

void OptionButton::setStyle(ButtonStyle s) {
  if (detail::assign(style_, s)) changed();
}

std::vector<OptionButton*> OptionButton::siblings() const {
  std::vector<OptionButton*> out;
  for (Control* c : form().controls()) {
    auto* o = dynamic_cast<OptionButton*>(c);
    if (o && o != this && o->container() == container()) out.push_back(o);
  }
  return out;
}

void OptionButton::setValue(bool v) {
  if (!v) {
    if (detail::assign(value_, false)) changed();
    return;
  }
  // The group is settled before Click runs, so the handling sees one option set.
  for (OptionButton* o : siblings())
    if (detail::assign(o->value_, false)) o->changed();
  // An option that was already set stops here, so setting it again neither notifies nor runs
  // Click.
  if (!detail::assign(value_, true)) return;
  changed();
  fire(onClick);
}

void OptionButton::userClick() {
  if (operable()) setValue(true);
}

}  // namespace vb
