#pragma once
// Where operator input from Qt enters the model. No exception may cross Qt's event dispatch:
// the end of the program is absorbed here (the runtime has already stopped the loop), and any
// other failure is reported and ends the program, closing its files with what was written.
#include <functional>

#include "platform/core/Runtime.h"

namespace qtui {

// Runs `fn` unless the program has ended. Never throws.
void dispatch(core::Runtime& runtime, const std::function<void()>& fn) noexcept;

}  // namespace qtui
