#pragma once
// A stored value. It raises StatusReady with the value whenever it is set and once when the
// wiring first comes into force (announce), so its destinations hold it before anything
// else is delivered.
#include "platform/blocks/Block.h"

namespace blocks {

class Constant : public Block {
 public:
  Constant(vb::Form& form, std::string name, int16_t index = -1)
      : Block(form, "Constant", std::move(name), index) {}

  const core::Value& value() const { return value_; }
  void setValue(core::Value v);
  void announce();

  bool hasEvent(std::string_view event) const override { return event == "StatusReady"; }

 private:
  core::Value value_;
};

}  // namespace blocks
