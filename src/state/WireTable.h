#pragma once
// The fixed wiring of the system: which block event feeds which block member. Some behaviour
// lives only here (scan start and pause, LED drive outputs, the serial and multiplexer lines,
// the diagnostics timers, "Open Windaq").
#include <span>

#include "platform/blocks/Wiring.h"

namespace vantrel {

// The 82 wires, grouped by what they carry. The texts are static, so the span outlives any
// application that is given it.
std::span<const blocks::WireSpec> wireTable();

}  // namespace vantrel
