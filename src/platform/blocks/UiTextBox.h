#pragma once
// The dataflow text box: drawn as a vb::TextBox. A wire on "Text" sets the text (Change runs,
// no event is raised, so a reader wired back to the box cannot loop); a trigger on
// "ControlIn" raises "DataReady" with the text, then "ControlOut".
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vb/TextBox.h"

namespace blocks {

class TextBox : public vb::TextBox {
 public:
  TextBox(vb::Form& form, std::string name, int16_t index = -1)
      : vb::TextBox(form, "TextBox", std::move(name), index) {}

  // What the trigger does; code may call it too.
  void trigger();

  // Members: "Text", "ControlIn". Events: "DataReady" (Text), "ControlOut".
  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override;
  bool hasEvent(std::string_view event) const override;
};

}  // namespace blocks
