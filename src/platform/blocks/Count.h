#pragma once
// A counter: ControlIn adds one, Reset sets it back to 0; each change raises StatusReady with
// the count.
#include <cstdint>

#include "platform/blocks/Block.h"

namespace blocks {

class Count : public Block {
 public:
  Count(vb::Form& form, std::string name, int16_t index = -1) : Block(form, "Count", std::move(name), index) {}

  int32_t count() const { return count_; }
  void increment();
  void reset();

  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override { return member == "ControlIn" || member == "Reset"; }
  bool hasEvent(std::string_view event) const override { return event == "StatusReady"; }

 private:
  int32_t count_ = 0;
};

}  // namespace blocks
