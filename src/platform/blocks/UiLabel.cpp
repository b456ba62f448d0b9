/*
 * Turns a value wired to Caption into text and refuses other members.
 */
#include "platform/blocks/UiLabel.h"

namespace blocks {

bool Label::deliver(std::string_view member, const core::Value& value) {
  if (member != "Caption") return false;
  setCaption(core::asText(value));
  return true;
}

}  // namespace blocks
