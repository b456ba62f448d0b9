#include "platform/blocks/User.h"

namespace blocks {

void User::setOutput(core::Value v) {
  output_ = v;
  // Raise a value of our own: a handler down the wires may set this output again while the
  // bus still hands the first one to the remaining wires.
  raise("StatusReady", v);
}

bool User::deliver(std::string_view member, const core::Value& value) {
  if (member != "InputX") return false;
  input_ = value;
  if (onRunBlock) onRunBlock();
  return true;
}

}  // namespace blocks
