#pragma once
// The Wire1 every window carries. It holds no wire itself; activate() brings the application's
// whole wire table into force (blocks::setWireTable), and calling it again changes nothing.
#include "platform/blocks/Block.h"

namespace blocks {

class Wire : public Block {
 public:
  Wire(vb::Form& form, std::string name, int16_t index = -1) : Block(form, "Wire", std::move(name), index) {}
  void activate();
};

}  // namespace blocks
