/*
 * Holds the caption and turns an operator's click into a call of the interaction hook, provided
 * the control is operable.
 */
#include "platform/instruments/Instrument.h"

namespace instruments {

Instrument::Instrument(vb::Form& form, std::string_view kind, std::string name, int16_t index)
    : vb::Control(form, kind, std::move(name), index) {}

void Instrument::setCaption(std::string c) {
  if (caption_ == c) return;
  caption_ = std::move(c);
  changed();
}

void Instrument::userClick() {
  if (!operable()) return;
  interacted();
}

}  // namespace instruments
