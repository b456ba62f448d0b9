// Cost of one acquisition block on the simulated boards for one subject: the board's block,
// conditioning, the hub with its beat path, and the per-beat result steps it runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "monitor/Form4.h"
#include "platform/core/Runtime.h"
#include "platform/core/VirtualLoop.h"
#include "platform/daq/BoardLibrary.h"
#include "platform/daq/sim/Install.h"
#include "platform/daq/sim/Scenario.h"
#include "setup/Form15.h"
#include "setup/Form18.h"
#include "setup/Form20.h"
#include "setup/Form21.h"
#include "shell/Form1.h"
#include "shell/Form5.h"
#include "state/System.h"
#include "SilentServices.h"

namespace {

using bench::Silent;

void monitoringBlock(benchmark::State& state) {
  const auto drive = std::filesystem::temp_directory_path() / "vantrel-block-bench";
  std::filesystem::create_directories(drive / "zar");
  core::VirtualLoop loop;
  Silent silent;
  core::Runtime runtime(loop, silent, silent, silent, core::PathMap(drive));
  daq::BoardLibrary boards;
  boards.setPathMap(core::PathMap(drive));
  daq::sim::SimulatedSetup sim = daq::sim::defaultSetup();
  daq::sim::install(sim, boards);
  vantrel::System sys(runtime, boards);
  core::runGuarded([&] {
    sys.start();
    // An anesthetized adult mouse on a small collar sensor, then Start/Reset.
    sys.Form5.Command3.press();
    sys.Form15.Command1.press();
    sys.Form20.Command2.press();
    sys.Form18.Command11.press();
    sys.Form21.Command16.press();
    sys.Form21.Command3.press();
    sys.Form4.CommandButton1.press();
    loop.advance(std::chrono::seconds(30));  // past the settling
  });
  const auto block = std::chrono::nanoseconds(int64_t(217.0 / 300.0 * 1e9));
  for (auto _ : state) core::runGuarded([&] { loop.advance(block); });
  state.counters["SpO2"] = sys.Form1.AveragedSpO2;
}
BENCHMARK(monitoringBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
