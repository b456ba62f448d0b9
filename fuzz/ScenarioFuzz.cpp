// The simulated boards' scenario reader: a text is a set of boards or a ScenarioError naming
// the file and the line, never anything else.
#include <string>

#include "FuzzInput.h"
#include "platform/daq/sim/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    (void)daq::sim::scenarioFromText(vantrel::fuzz::text(data, size), "fuzz.json");
  } catch (const daq::sim::ScenarioError&) {
  }
  return 0;
}
