/*
 * Stores a value and passes it on, with setting and first announcement sharing one path.
 */
#include "platform/blocks/Constant.h"

namespace blocks {

void Constant::setValue(core::Value v) {
  value_ = std::move(v);
  announce();
}

void Constant::announce() {
  // The copy keeps the sent value intact if a handler calls setValue during the raise.
  const core::Value sent = value_;
  raise("StatusReady", sent);
}

}  // namespace blocks
