#pragma once
// Puts the engine's measurement state back to its start values, so that a new run (a clearing
// Start/Reset, a subject switch) computes nothing from samples of an earlier one. Touches no
// hardware and no file: LED drives, gain switches, DC goals and the other wait counters stay.
#include "state/EngineState.h"
#include "state/Globals.h"

namespace vantrel {

class System;

// The engine's variables only: results, holds, beat detector, beat window, histories, and a
// fresh gain-switch settle and transimpedance wait.
void clearMeasurementState(EngineState& engine, Globals& globals);

// The whole restart: the variables, then the readouts of both monitoring windows ("-" in the
// cursor column, "0" in light grey for the values).
void RestartClearBuffers(System& sys);

}  // namespace vantrel
