#pragma once
// The dataflow check box: drawn as a vb::CheckBox, read by code as a flag. Every change of
// its value, by code, wire or operator, raises "DataReady" with the flag, then runs Click.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vb/CheckBox.h"

namespace blocks {

class CheckBox : public vb::CheckBox {
 public:
  CheckBox(vb::Form& form, std::string name, int16_t index = -1)
      : vb::CheckBox(form, "CheckBox", std::move(name), index) {}

  // The check value as a flag: ticked (1) is true; unticked and grayed are false.
  bool checkValue() const { return value() == Checked; }
  void setCheckValue(bool v) { setValue(v ? Checked : Unchecked); }

  // Members: "Value" (a wire sets the flag, as code does). Events: "DataReady".
  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override { return member == "Value"; }
  bool hasEvent(std::string_view event) const override { return event == "DataReady"; }

 protected:
  void valueChanged() override;
};

}  // namespace blocks
