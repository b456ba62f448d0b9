/*
 * Changes an edit box's text and look. The operator's text goes from userType into setText, so it
 * runs the same Change handling as text set by code.
 */
#include "platform/vb/TextBox.h"

#include "platform/vb/Property.h"

namespace vb {

TextBox::TextBox(Form& form, std::string_view kind, std::string name, int16_t index)
    : Control(form, kind, std::move(name), index) {
  setForeColor(colors::WindowText);
  setBackColor(colors::WindowBackground);
}

void TextBox::setText(std::string t) {
  if (!detail::assign(text_, std::move(t))) return;
  // Raised before changed() and Change run, so both already see the new revision with the new
  // text.
  ++textRevision_;
  changed();
  fire(onChange);
}

void TextBox::setLocked(bool l) {
  if (detail::assign(locked_, l)) changed();
}

void TextBox::setMultiLine(bool m) {
  if (detail::assign(multiLine_, m)) changed();
}

void TextBox::setAlignment(Alignment a) {
  if (detail::assign(alignment_, a)) changed();
}

void TextBox::setBordered(bool b) {
  if (detail::assign(bordered_, b)) changed();
}

void TextBox::userType(std::string t) {
  if (locked_ || !operable()) return;
  setText(std::move(t));
}

}  // namespace vb
