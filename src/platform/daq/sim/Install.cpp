/*
 * Moves the boards out, then clears the container so that no moved-from entries stay behind in the
 * setup.
 */
#include "platform/daq/sim/Install.h"

namespace daq::sim {

void install(SimulatedSetup& setup, BoardLibrary& library) {
  for (auto& [number, board] : setup.boards) library.install(number, std::move(board));
  setup.boards.clear();
  library.setRefuseRevision(setup.refuseRevision);
  library.setRefuseBuffer(setup.refuseBuffer);
}

}  // namespace daq::sim
