/*
 * Keeps the last code with its text and sends the text on; -3 goes out as "Error -3".
 */
#include "platform/blocks/ErrorMap.h"

namespace blocks {

std::string CBErrorMap::messageFor(int32_t code) {
  return code == 0 ? std::string("No error") : "Error " + std::to_string(code);
}

void CBErrorMap::setErrorCode(int32_t code) {
  // Both fields are set before the raise, so handlers read a matching pair.
  code_ = code;
  message_ = messageFor(code);
  const core::Value sent(message_);
  raise("StatusReady", sent);
}

bool CBErrorMap::deliver(std::string_view member, const core::Value& value) {
  if (member != "ErrorCode") return false;
  setErrorCode(asLong(value));
  return true;
}

}  // namespace blocks
