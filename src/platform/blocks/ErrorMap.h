#pragma once
// Turns a status code into a short message: a code on ErrorCode raises StatusReady with
// "No error" for 0 and "Error <code>" otherwise.
#include <cstdint>
#include <string>

#include "platform/blocks/Block.h"

namespace blocks {

class CBErrorMap : public Block {
 public:
  CBErrorMap(vb::Form& form, std::string name, int16_t index = -1)
      : Block(form, "CBErrorMap", std::move(name), index) {}

  static std::string messageFor(int32_t code);
  void setErrorCode(int32_t code);
  int32_t errorCode() const { return code_; }
  const std::string& errorMessage() const { return message_; }

  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override { return member == "ErrorCode"; }
  bool hasEvent(std::string_view event) const override { return event == "StatusReady"; }

 private:
  int32_t code_ = 0;
  std::string message_ = messageFor(0);
};

}  // namespace blocks
