#pragma once
// The base of the dataflow blocks: controls that sit on a window but are never shown.
#include <cstdint>
#include <string>

#include "platform/vb/Control.h"

namespace blocks {

class Block : public vb::Control {
 public:
  using vb::Control::Control;
  bool rendered() const override { return false; }
};

// A wired value as a 32-bit integer, as the blocks take codes and numbers: rounded to the
// nearest (halves to even), clamped to the 32-bit range; not a number gives 0.
int32_t asLong(const core::Value& value);

}  // namespace blocks
