// Cost of one run of the block hub on a conditioned block of a steady subject: a 450 per
// minute pulse on both channels, every stage of the per-sample loop, beats found and paired.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "monitor/Form4.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Runtime.h"
#include "platform/core/VirtualLoop.h"
#include "platform/daq/BoardLibrary.h"
#include "shell/Form1.h"
#include "state/StartValues.h"
#include "state/System.h"
#include "SilentServices.h"

namespace {

using bench::NoDialogs;
using bench::NoSound;
using bench::NoLauncher;

void hubBlock(benchmark::State& state) {
  core::VirtualLoop loop;
  NoDialogs dialogs;
  NoSound sound;
  NoLauncher launcher;
  core::Runtime runtime(loop, dialogs, sound, launcher, core::PathMap("/nonexistent"));
  daq::BoardLibrary boards;
  vantrel::System sys(runtime, boards);
  vantrel::Form1& f = sys.Form1;
  vantrel::applyStartValuesA(f, sys.Globals);
  vantrel::applyStartValuesB(f, sys.Globals);
  f.RedGainCal.fill(10.0f);
  f.IRGainCal.fill(10.0f);
  f.RedGainHistory.fill(10.0f);
  f.IRGainHistory.fill(10.0f);
  sys.Form4.CheckBox2.setCheckValue(true);
  // The light loop would chase this synthetic block's levels; the hub's own work is measured.
  sys.Form4.Check9.setValue(vb::CheckBox::Unchecked);
  sys.Globals.SensorTypeFlags.choose(vantrel::SensorType::SmallCollar);

  // 40 blocks make a whole number of 40-sample beats, so the input can repeat.
  std::vector<core::Value> blocks;
  for (int b = 0; b < 40; ++b) {
    core::Matrix<double> m(14, 217);
    for (int i = 0; i < 217; ++i) {
      const double phase = 2 * std::numbers::pi * double(b * 217 + i) / 40.0;
      for (int r : {0, 4}) m(r, i) = 2.0 * std::sin(phase);
      for (int r : {1, 5}) m(r, i) = 0.848 * std::sin(phase);
      for (int r : {2, 3, 6, 7}) m(r, i) = 2.0;
    }
    blocks.emplace_back(std::move(m));
  }
  for (int warm = 0; warm < 40; ++warm) f.User1.deliver("InputX", blocks[size_t(warm)]);
  size_t k = 0;
  for (auto _ : state) {
    f.User1.deliver("InputX", blocks[k]);
    k = (k + 1) % blocks.size();
    benchmark::DoNotOptimize(f.NewSpO2);
  }
  if (!sys.Globals.BeatSpO2Valid) state.SkipWithError("no per-beat SpO2");
  state.SetItemsProcessed(state.iterations() * 217);
}
BENCHMARK(hubBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
