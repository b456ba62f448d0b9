#pragma once
// The boards the program runs on: the simulated set that VANTREL_BOARDS names, or the default.
#include <memory>

#include "platform/daq/BoardLibrary.h"
#include "platform/daq/sim/SubjectBank.h"

namespace vantrel::app {

// Installs the boards and the library faults of the scenario into `boards`; returns the
// subjects, which must live as long as the boards. Throws daq::sim::ScenarioError for a
// scenario file that cannot be used.
std::shared_ptr<daq::sim::SubjectBank> installSimulatedBoards(daq::BoardLibrary& boards);

}  // namespace vantrel::app
