#include "app/SimulatedBoards.h"

#include "platform/daq/sim/Scenario.h"

namespace vantrel::app {

std::shared_ptr<daq::sim::SubjectBank> installSimulatedBoards(daq::BoardLibrary& boards) {
  daq::sim::SimulatedSetup setup = daq::sim::setupFromEnvironment();
  for (auto& [number, board] : setup.boards) boards.install(number, std::move(board));
  boards.setRefuseRevision(setup.refuseRevision);
  boards.setRefuseBuffer(setup.refuseBuffer);
  return setup.subjects;
}

}  // namespace vantrel::app
