/*
 * Holds delivered text quietly and sends it on only when triggered.
 */
#include "platform/blocks/UiTextBox.h"

namespace blocks {

void TextBox::trigger() {
  // DataReady goes first, so blocks wired to it have the text before ControlOut sets others off.
  raise("DataReady", core::Value(text()));
  raise("ControlOut");
}

bool TextBox::deliver(std::string_view member, const core::Value& value) {
  if (member == "Text") {
    setText(core::asText(value));
    return true;
  }
  if (member == "ControlIn") {
    trigger();
    return true;
  }
  return false;
}

bool TextBox::hasMember(std::string_view member) const { return member == "Text" || member == "ControlIn"; }

bool TextBox::hasEvent(std::string_view event) const { return event == "DataReady" || event == "ControlOut"; }

}  // namespace blocks
