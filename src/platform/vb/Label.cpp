/*
 * Sets a label's caption and look; each setter passes its value through detail::assign and calls
 * changed() only when the stored value differed, so repeating a setting causes no notice.
 */
#include "platform/vb/Label.h"

#include "platform/vb/Property.h"

namespace vb {

Label::Label(Form& form, std::string_view kind, std::string name, int16_t index)
    : Control(form, kind, std::move(name), index) {}

void Label::setCaption(std::string c) {
  if (detail::assign(caption_, std::move(c))) changed();
}

void Label::setAlignment(Alignment a) {
  if (detail::assign(alignment_, a)) changed();
}

void Label::setBordered(bool b) {
  if (detail::assign(bordered_, b)) changed();
}

void Label::setTransparent(bool t) {
  if (detail::assign(transparent_, t)) changed();
}

}  // namespace vb
