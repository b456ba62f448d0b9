/*
 * Passes its class name to ValueInstrument and adds no behaviour.
 */
#include "platform/instruments/CSlider.h"

namespace instruments {

CSlider::CSlider(vb::Form& form, std::string name, int16_t index)
    : ValueInstrument(form, "CSlider", std::move(name), index) {}

}  // namespace instruments
