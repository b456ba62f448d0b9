/*
 * Builds the simulated setup from the environment, installs it into the caller's library and hands
 * back its shared subjects.
 */
#include "app/SimulatedBoards.h"

#include "platform/daq/sim/Install.h"
#include "platform/daq/sim/Scenario.h"

namespace vantrel::app {

std::shared_ptr<daq::sim::SubjectBank> installSimulatedBoards(daq::BoardLibrary& boards) {
  daq::sim::SimulatedSetup setup = daq::sim::setupFromEnvironment();
  daq::sim::install(setup, boards);
  return setup.subjects;
}

}  // namespace vantrel::app
