/*
 * Builds a picture box and changes its picture key and border, calling changed() only when the new
 * value differs from the stored one.
 */
#include "platform/vb/PictureBox.h"

#include "platform/vb/Property.h"

namespace vb {

PictureBox::PictureBox(Form& form, std::string name, int16_t index)
    : Control(form, "PictureBox", std::move(name), index) {}

void PictureBox::setPicture(std::string key) {
  if (detail::assign(picture_, std::move(key))) changed();
}

void PictureBox::setBordered(bool b) {
  if (detail::assign(bordered_, b)) changed();
}

}  // namespace vb
