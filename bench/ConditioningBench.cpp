// Cost of the conditioning of one scan block (User5: histories, four spectra, AC-coupling
// correction, the heart-rate comb applied 11 times, the DC low-pass, four inverse transforms,
// the developer displays) and of one FFT heart rate (User2: three spectra, three peak scans,
// the vote, the golden rate), on a started system without boards.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monitor/Form4.h"
#include "platform/core/PathMap.h"
#include "platform/core/Runtime.h"
#include "platform/core/VirtualLoop.h"
#include "platform/daq/BoardLibrary.h"
#include "shell/Form1.h"
#include "state/System.h"
#include "SilentServices.h"

namespace {

using bench::Silent;

// A started system on a drive of its own, left behind in the temporary folder.
struct Bench {
  std::filesystem::path drive;
  core::VirtualLoop loop;
  Silent silent;
  std::unique_ptr<core::Runtime> runtime;
  daq::BoardLibrary boards;
  std::unique_ptr<vantrel::System> sys;

  Bench() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vantrel-bench-XXXXXX").string();
    drive = ::mkdtemp(tmpl.data());
    core::PathMap paths(drive);
    paths.prepare();
    runtime = std::make_unique<core::Runtime>(loop, silent, silent, silent, paths);
    boards.setPathMap(paths);
    sys = std::make_unique<vantrel::System>(*runtime, boards);
    core::runGuarded([&] { sys->start(); });
  }
};

core::Matrix<float> pulseBlock(int64_t first) {
  core::Matrix<float> m(4, 217);
  for (int j = 0; j < 217; ++j) {
    const double x = 2 * 3.141592653589793 * 10.0 / 300.0 * double(first + j);
    const double p = 0.4 * std::sin(x) + 0.2 * std::sin(2 * x + 0.3) + 0.1 * std::sin(3 * x + 0.7);
    m(0, j) = float(p);
    m(1, j) = float(0.6 * p);
    m(2, j) = float(2.0 + 0.01 * p);
    m(3, j) = float(1.5 + 0.01 * p);
  }
  return m;
}

void BM_User5ConditionBlock(benchmark::State& state) {
  Bench b;
  vantrel::Form1& f1 = b.sys->Form1;
  // 0: gate closed; 1: comb on a steady rate; 2: a new rate, so a new comb, every block.
  const bool gateOpen = state.range(0) != 0;
  const bool newRates = state.range(0) == 2;
  f1.FFTHR = gateOpen ? 600.0f : 0.0f;
  b.sys->Globals.FFTHRValid = gateOpen;
  std::vector<core::Value> blocks;
  for (int k = 0; k < 8; ++k) blocks.emplace_back(pulseBlock(int64_t(k) * 217));
  size_t k = 0;
  for (auto _ : state) {
    if (newRates) f1.FFTHR = k % 2 == 0 ? 600.0f : 597.0f;
    f1.User5.deliver("InputX", blocks[k++ % blocks.size()]);
    benchmark::DoNotOptimize(f1.Conditioning.OutputBlock.data.data());
  }
  state.SetLabel(newRates ? "comb x11, new rate every block" : gateOpen ? "comb x11, steady rate" : "gate closed");
}
BENCHMARK(BM_User5ConditionBlock)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_User2FftHeartRate(benchmark::State& state) {
  Bench b;
  vantrel::Form1& f1 = b.sys->Form1;
  std::vector<float> window(1025, 0.0f);
  for (int n = 0; n < 1024; ++n) {
    const double x = 2 * 3.141592653589793 * 9.3 / 300.0 * n;
    window[size_t(n)] = float(0.4 * std::sin(x) + 0.2 * std::sin(2 * x + 0.3) + 0.1 * std::sin(3 * x + 0.7) +
                              0.05 * std::sin(4 * x + 1.1));
  }
  const core::Value input(window);
  for (auto _ : state) {
    b.sys->Globals.BeatSpO2Valid = true;
    f1.User2.deliver("InputX", input);
    benchmark::DoNotOptimize(f1.FFTHR);
  }
}
BENCHMARK(BM_User2FftHeartRate)->Unit(benchmark::kMicrosecond);

}  // namespace
