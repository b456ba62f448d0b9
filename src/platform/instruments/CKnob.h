#pragma once
// A knob: a single-precision value on a dial (the engine window's chart scaling).
#include <cstdint>
#include <string>

#include "platform/instruments/ValueInstrument.h"

namespace instruments {

class CKnob : public ValueInstrument {
 public:
  CKnob(vb::Form& form, std::string name, int16_t index = -1);
};

}  // namespace instruments
