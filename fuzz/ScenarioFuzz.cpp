// The simulated boards' scenario file as the program opens it: a file is a set of boards or a
// ScenarioError naming the file and the line in a message of bounded length, never anything
// else.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/daq/sim/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = vantrel::fuzz::file(data, size, "scenario.json");
  try {
    (void)daq::sim::loadScenario(path);
  } catch (const daq::sim::ScenarioError& e) {
    const std::string m = e.what();
    if (m.rfind(path + ":", 0) != 0 || m.size() > path.size() + 4000) std::abort();
  }
  return 0;
}
