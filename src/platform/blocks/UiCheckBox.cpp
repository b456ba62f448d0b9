/*
 * Passes a wired flag to the control and announces value changes from the valueChanged() hook.
 */
#include "platform/blocks/UiCheckBox.h"

namespace blocks {

bool CheckBox::deliver(std::string_view member, const core::Value& value) {
  if (member != "Value") return false;
  setCheckValue(core::asBool(value));
  return true;
}

void CheckBox::valueChanged() { raise("DataReady", core::Value(checkValue())); }

}  // namespace blocks
