#pragma once
// A slider: a single-precision value on a track (the LED drives, the motion sensitivity).
#include <cstdint>
#include <string>

#include "platform/instruments/ValueInstrument.h"

namespace instruments {

class CSlider : public ValueInstrument {
 public:
  CSlider(vb::Form& form, std::string name, int16_t index = -1);
};

}  // namespace instruments
