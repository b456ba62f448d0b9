#pragma once
// The dataflow label: drawn as a vb::Label; a wire on "Caption" sets the caption.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vb/Label.h"

namespace blocks {

class Label : public vb::Label {
 public:
  Label(vb::Form& form, std::string name, int16_t index = -1) : vb::Label(form, "Label", std::move(name), index) {}

  // Members: "Caption". Events: none.
  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override { return member == "Caption"; }
};

}  // namespace blocks
