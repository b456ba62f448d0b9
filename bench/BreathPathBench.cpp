// One run of the breath path as the hub triggers it every 257 samples: history, 4096-point
// spectrum, response correction, band isolation, three band-pass kernels applied 11 times, the
// inverse transforms and the breath detector.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "monitor/Form4.h"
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

struct Engine {
  core::VirtualLoop loop;
  NoDialogs dialogs;
  NoSound sound;
  NoLauncher launcher;
  core::Runtime runtime{loop, dialogs, sound, launcher, core::PathMap("/nonexistent")};
  daq::BoardLibrary boards;
  vantrel::System sys{runtime, boards};
};

// A mouse breathing at 100 with a heart at 400 per minute, settled so that the detector
// measures the distention too. Arguments: awake; the transform component planned thoroughly
// (the program plans it fast); the heart rate between calls: steady (0), back and forth between
// two values as the readout moves on its grid of whole-sample periods (1, the kernels are kept
// from two calls ago), or new at every call (2, awake: the kernels that follow the heart rate
// are designed anew each time). Anesthetized, the distention kernel follows the breath rate,
// new at nearly every call.
void BM_BreathPathOneCall(benchmark::State& state) {
  Engine e;
  vantrel::Form1& f1 = e.sys.Form1;
  e.sys.Globals.Pi = vantrel::computePi();
  e.sys.Globals.FilterComparisonToggle = true;
  e.sys.Globals.MaxBreathRate = 450;
  e.sys.Globals.AwakeMode = state.range(0) != 0;
  e.sys.Form4.CheckBox6.setCheckValue(true);
  // The engine's transform component as the program makes it, or planned thoroughly.
  if (state.range(1) != 0) f1.FFTX1 = outside::FFTX(outside::FFTX::Planning::Thorough);
  f1.IRGainCal.fill(1.5f);
  f1.IREHb = 0.24f;
  f1.IREHbO2 = 0.3f;
  f1.averagePulse = 400;
  f1.AveragedSpO2 = 95;
  f1.firstcalcSpO2 = true;
  f1.BreathAuxWindow[0].fill(2.0f);
  f1.BreathAuxWindow[2].fill(255.0f);
  int64_t calls = 0;
  std::vector<float> window(1025, 0.0f);
  core::Value input;
  auto next = [&] {
    for (int64_t w = 0; w < 1024; ++w) {
      const double t = double(257 * calls + w) / 300.0;
      window[size_t(w)] = float(0.3 * std::sin(2 * M_PI * 100.0 / 60 * t) + 0.5 * std::sin(2 * M_PI * 400.0 / 60 * t));
    }
    ++calls;
    if (state.range(2) == 1) f1.averagePulse = 400.0f + 0.5f * float(calls % 2);
    if (state.range(2) == 2) f1.averagePulse = 400.0f + 0.01f * float(calls % 1000);
    input = window;
  };
  for (int i = 0; i < 20; ++i) {
    next();
    f1.User3.deliver("InputX", input);
  }
  for (auto _ : state) {
    state.PauseTiming();
    next();
    state.ResumeTiming();
    f1.User3.deliver("InputX", input);
    benchmark::DoNotOptimize(f1.BreathRate);
  }
  state.counters["breath_rate"] = f1.BreathRate;
}
BENCHMARK(BM_BreathPathOneCall)
    ->ArgNames({"awake", "thorough_fft", "heart_changes"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 0, 1})
    ->Args({1, 0, 1})
    ->Args({0, 0, 2})
    ->Args({1, 0, 2})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
