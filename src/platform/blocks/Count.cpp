/*
 * Counts triggers up to a ceiling and raises the count after each call, even one that left it
 * unchanged.
 */
#include "platform/blocks/Count.h"

#include <cstdint>

namespace blocks {

void Count::increment() {
  // Stops at INT32_MAX, as signed overflow is undefined.
  if (count_ < INT32_MAX) ++count_;
  raise("StatusReady", core::Value(count_));
}

void Count::reset() {
  count_ = 0;
  raise("StatusReady", core::Value(count_));
}

bool Count::deliver(std::string_view member, const core::Value&) {
  if (member == "ControlIn") {
    increment();
  } else if (member == "Reset") {
    reset();
  } else {
    return false;
  }
  return true;
}

}  // namespace blocks
