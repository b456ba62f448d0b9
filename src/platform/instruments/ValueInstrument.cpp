/*
 * Routes each write, from code, the operator or a wire's ValueIn, through setValue, which stores
 * the value before it raises DataReady. Of these, the operator's move alone also runs the
 * interaction hook, after the event.
 */
#include "platform/instruments/ValueInstrument.h"

namespace instruments {

ValueInstrument::ValueInstrument(vb::Form& form, std::string_view kind, std::string name, int16_t index)
    : Instrument(form, kind, std::move(name), index) {}

void ValueInstrument::setValue(float v) {
  // NaN is unequal even to itself, so writing it counts as a change each time.
  if (!(value_ == v)) {
    value_ = v;
    changed();
  }
  raise("DataReady", core::Value(value_));
}

void ValueInstrument::userSetValue(float v) {
  if (!operable()) return;
  setValue(v);
  interacted();
}

void ValueInstrument::setRange(float min, float max) {
  if (min_ == min && max_ == max) return;
  min_ = min;
  max_ = max;
  changed();
}

bool ValueInstrument::deliver(std::string_view member, const core::Value& value) {
  if (member != "ValueIn") return false;
  setValue(float(core::asDouble(value)));
  return true;
}

bool ValueInstrument::hasMember(std::string_view member) const { return member == "ValueIn"; }

bool ValueInstrument::hasEvent(std::string_view event) const { return event == "DataReady"; }

}  // namespace instruments
