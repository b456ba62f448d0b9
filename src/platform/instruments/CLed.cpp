#include "platform/instruments/CLed.h"

namespace instruments {

CLed::CLed(vb::Form& form, std::string name, int16_t index)
    : Instrument(form, "CLed", std::move(name), index) {}

// The lamp is written thousands of times as a delay; only a real change asks for a repaint.
void CLed::setValue(bool on) {
  if (on_ == on) return;
  on_ = on;
  changed();
}

void CLed::setOnColor(vb::Color c) {
  if (onColor_ == c) return;
  onColor_ = c;
  changed();
}

void CLed::setOffColor(vb::Color c) {
  if (offColor_ == c) return;
  offColor_ = c;
  changed();
}

}  // namespace instruments
