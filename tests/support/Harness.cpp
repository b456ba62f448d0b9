/*
 * Builds a whole program on a temporary drive and a virtual clock and lets a test drive it from
 * outside. Boards and drive contents are settled before the System is constructed, and its start
 * comes last. Calls into the running program go through core::runGuarded, and once it has ended
 * act and advance do nothing.
 */
#include "support/Harness.h"

#include <chrono>

#include "platform/core/DiskFile.h"
#include "platform/daq/sim/Install.h"

namespace vantrel::test {

namespace {
std::unique_ptr<System> makeSystem(core::Runtime& runtime, daq::BoardLibrary& boards,
                                   daq::sim::SimulatedSetup& simulation, const HarnessOptions& options,
                                   TempDrive& drive) {
  boards.setPathMap(drive.paths());
  if (options.simulated) {
    simulation = (*options.simulated)();
    daq::sim::install(simulation, boards);
  }
  if (options.boards) options.boards(boards);
  // Files written here are already on the drive when the System's constructor runs.
  if (options.prepareDrive) options.prepareDrive(drive);
  return std::make_unique<System>(runtime, boards);
}
}  // namespace

HarnessOptions simulatedBoards() {
  HarnessOptions o;
  o.simulated = [] { return daq::sim::defaultSetup(); };
  return o;
}

std::string examplePath(const std::string& name) { return std::string(VANTREL_SOURCE_DIR) + "/examples/" + name; }

HarnessOptions exampleBoards(const std::string& name) {
  HarnessOptions o;
  // The path is fixed now, but the file is loaded only when a Harness is constructed from these
  // options.
  o.simulated = [path = examplePath(name)] { return daq::sim::loadScenario(path); };
  return o;
}

HarnessOptions unstarted() {
  HarnessOptions o;
  o.start = false;
  return o;
}

Harness::Harness(HarnessOptions options)
    : drive(options.driveHasInstallerFolders),
      runtime(loop, dialogs, sound, launcher, drive.paths()),
      system(makeSystem(runtime, boards, simulation, options, drive)),
      sys(*system) {
  // As the program does at its start: a file-size limit is a write error, not the end.
  core::ignoreFileSizeSignal();
  if (options.start) start();
}

Harness::~Harness() = default;

bool Harness::start() {
  // runGuarded answers true when the program ended inside the call, hence the negation.
  return !core::runGuarded([&] { sys.start(); });
}

void Harness::act(const std::function<void()>& fn) {
  if (ended()) return;
  core::runGuarded(fn);
}

void Harness::advance(double seconds) {
  if (ended()) return;
  const auto d = std::chrono::duration_cast<core::Nanos>(std::chrono::duration<double>(seconds));
  core::runGuarded([&] { loop.advance(d); });
}

}  // namespace vantrel::test
