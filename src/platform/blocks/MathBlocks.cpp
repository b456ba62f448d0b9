/*
 * Recomputes from both stored operands whenever either arrives, so one new input is enough to
 * raise a result.
 */
#include "platform/blocks/MathBlocks.h"

namespace blocks {

void MathBlock::setInputX(double x) {
  x_ = x;
  update();
}

void MathBlock::setInputY(double y) {
  y_ = y;
  update();
}

bool MathBlock::deliver(std::string_view member, const core::Value& value) {
  if (member == "InputX") {
    setInputX(core::asDouble(value));
  } else if (member == "InputY") {
    setInputY(core::asDouble(value));
  } else {
    return false;
  }
  return true;
}

void MathBlock::update() {
  const std::optional<double> r = compute(x_, y_);
  // With X at 6, changing Y from 2 to 0 leaves result_ at 3.
  if (!r) return;
  result_ = *r;
  raise("StatusReady", core::Value(result_));
}

std::optional<double> CBDivide::compute(double x, double y) const {
  // Also true for -0.0.
  if (y == 0) return std::nullopt;
  return x / y;
}

}  // namespace blocks
