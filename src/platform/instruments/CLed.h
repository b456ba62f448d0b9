#pragma once
// An indicator lamp: on or off, drawn in its on or off colour.
#include <cstdint>
#include <string>

#include "platform/instruments/Instrument.h"

namespace instruments {

class CLed : public Instrument {
 public:
  CLed(vb::Form& form, std::string name, int16_t index = -1);

  bool value() const { return on_; }
  void setValue(bool on);
  vb::Color onColor() const { return onColor_; }
  void setOnColor(vb::Color c);
  vb::Color offColor() const { return offColor_; }
  void setOffColor(vb::Color c);
  vb::Color lampColor() const { return on_ ? onColor_ : offColor_; }

 private:
  bool on_ = false;
  vb::Color onColor_ = vb::colors::Red;
  vb::Color offColor_ = vb::rgb(64, 0, 0);
};

}  // namespace instruments
