/*
 * Overrides pressed() to fire onClick, then DataReady without a value.
 */
#include "platform/blocks/UiCommandButton.h"

namespace blocks {

void CommandButton::pressed() {
  fire(onClick);
  raise("DataReady");
}

}  // namespace blocks
