#pragma once
// Puts a simulated board set into the board library, faults included.
#include "platform/daq/BoardLibrary.h"
#include "platform/daq/sim/Scenario.h"

namespace daq::sim {

// Moves the boards into `library`; the setup keeps its typed views and its subjects.
void install(SimulatedSetup& setup, BoardLibrary& library);

}  // namespace daq::sim
