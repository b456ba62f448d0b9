/*
 * Holds one on/off state; operator clicks and delivered values both pass through setValue, so they
 * raise the same event.
 */
#include "platform/instruments/CToggleSwitch.h"

namespace instruments {

CToggleSwitch::CToggleSwitch(vb::Form& form, std::string name, int16_t index)
    : Instrument(form, "CToggleSwitch", std::move(name), index) {}

void CToggleSwitch::setValue(bool on) {
  if (on_ != on) {
    on_ = on;
    changed();
  }
  // Stands outside the test so that repeats are raised too, and after the store so a handler
  // calling value() reads the new state.
  raise("DataReady", core::Value(on_));
}

void CToggleSwitch::userClick() {
  if (!operable()) return;
  setValue(!on_);
  interacted();
}

bool CToggleSwitch::deliver(std::string_view member, const core::Value& value) {
  if (member != "Value") return false;
  setValue(core::asBool(value));
  return true;
}

bool CToggleSwitch::hasMember(std::string_view member) const { return member == "Value"; }

bool CToggleSwitch::hasEvent(std::string_view event) const { return event == "DataReady"; }

}  // namespace instruments
