#pragma once
// A two-position switch. Every write, from code, from a wire or by the operator, raises
// "DataReady" with the state (Value) at once, so a wired digital line has changed before the
// writer's next statement; an unchanged state is raised too, so the line always follows the
// switch whatever else wrote it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/instruments/Instrument.h"

namespace instruments {

class CToggleSwitch : public Instrument {
 public:
  CToggleSwitch(vb::Form& form, std::string name, int16_t index = -1);

  bool value() const { return on_; }
  void setValue(bool on);
  // The operator flips the switch, then the interaction hook runs; nothing while not operable.
  void userClick() override;

  // Members: "Value" (a wire sets the state). Events: "DataReady".
  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override;
  bool hasEvent(std::string_view event) const override;

 private:
  bool on_ = false;
};

}  // namespace instruments
