/*
 * Passes its class name to ValueInstrument and adds no behaviour.
 */
#include "platform/instruments/CKnob.h"

namespace instruments {

CKnob::CKnob(vb::Form& form, std::string name, int16_t index)
    : ValueInstrument(form, "CKnob", std::move(name), index) {}

}  // namespace instruments
