// A replay trace file as a scenario names it: any file gives a trace of at least two samples of
// light from 0 to 100 that plays without a fault, or a ReplayError naming the file.
#include <cmath>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/daq/sim/ReplayTrace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = vantrel::fuzz::file(data, size, "trace.csv");
  try {
    const daq::sim::ReplayTrace t = daq::sim::loadReplayTrace(path, 125, 1.5);
    if (t.red.size() < 2 || t.red.size() != t.ir.size()) std::abort();
    for (size_t i = 0; i < t.red.size(); ++i)
      if (!(t.red[i] >= 0 && t.red[i] <= 100 && t.ir[i] >= 0 && t.ir[i] <= 100)) std::abort();
    for (double s : {0.0, 0.37, 1e3, 1e9}) {
      const auto [red, ir] = t.at(s);
      if (!(red >= 0 && red <= 100 && ir >= 0 && ir <= 100)) std::abort();
    }
  } catch (const daq::sim::ReplayError& e) {
    if (std::string(e.what()).rfind(path + ":", 0) != 0) std::abort();
  }
  return 0;
}
