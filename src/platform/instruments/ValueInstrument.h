#pragma once
// A control that holds one single-precision value the operator can set: the slider and the
// knob. The value is kept exactly as written, never clamped to the drawn range: a drive may
// be set to 1.025 V on a 0 to 1 slider and must read back as 1.025.
//
// Every write, from code, from a wire or by the operator, raises "DataReady" with the value
// (ValueOut), even when the value is unchanged: the wired destination (an LED drive output, the
// chart arithmetic) must follow the control after code wrote the destination directly, e.g. a
// pause that zeroed the drive outputs while the sliders kept their levels.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/instruments/Instrument.h"

namespace instruments {

class ValueInstrument : public Instrument {
 public:
  ValueInstrument(vb::Form& form, std::string_view kind, std::string name, int16_t index);

  float value() const { return value_; }
  void setValue(float v);
  // The operator moves the control; nothing while it is not operable.
  void userSetValue(float v);

  // The drawn range only.
  float min() const { return min_; }
  float max() const { return max_; }
  void setRange(float min, float max);

  // Members: "ValueIn" (a wire sets the value, which raises as any write does; the bus drops
  // the event when it would feed the same chain again). Events: "DataReady".
  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override;
  bool hasEvent(std::string_view event) const override;

 private:
  float value_ = 0.0f;
  float min_ = 0.0f;
  float max_ = 10.0f;
};

}  // namespace instruments
