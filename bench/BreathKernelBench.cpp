// The breath path's kernel design and extremum sort, routine by routine: a band-pass kernel of
// 4096 + 1 taps with new edges each time, its spectrum raised to the 11 passes (whole, or the
// lower half of a real series' mirrored spectrum), and the extremum table sorted in full or
// over its filled rows only.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/outside/SortX.h"
#include "vitals/dsp/BreathExtrema.h"
#include "vitals/dsp/SpectrumPower.h"
#include "vitals/dsp/WindowedSinc.h"

namespace {

void BM_BreathKernelDesign(benchmark::State& state) {
  vantrel::dsp::WindowedSincDesigner designer(4096);
  int64_t call = 0;
  for (auto _ : state) {
    // Both edges new each time, so neither sine is kept from an earlier design.
    const double step = 1e-6 * double(call++ % 1000);
    auto taps = designer.kernel(10.0 / 18000 + step, 958.0 / 18000 + step, M_PI);
    benchmark::DoNotOptimize(taps.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BreathKernelDesign)->Unit(benchmark::kMicrosecond);

// Argument: 0 every bin raised, 1 the lower half raised and mirrored.
void BM_RaiseKernelSpectrum(benchmark::State& state) {
  constexpr size_t kN = 4096;
  std::vector<double> re0(kN + 1), im0(kN + 1);
  for (size_t k = 0; k <= kN / 2; ++k) {
    re0[k] = std::cos(0.01 * double(k)) * 0.9;
    im0[k] = k == 0 || k == kN / 2 ? 0.0 : std::sin(0.01 * double(k)) * 0.9;
    if (k > 0 && k < kN / 2) {
      re0[kN - k] = re0[k];
      im0[kN - k] = -im0[k];
    }
  }
  std::vector<double> re = re0, im = im0;
  for (auto _ : state) {
    state.PauseTiming();
    re = re0;
    im = im0;
    state.ResumeTiming();
    if (state.range(0) == 0)
      vantrel::dsp::raiseSpectrum(re.data(), im.data(), kN + 1, 11);
    else
      vantrel::dsp::raiseRealSeriesSpectrum(re.data(), im.data(), kN, 11);
    benchmark::DoNotOptimize(re.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RaiseKernelSpectrum)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Argument: 0 the whole table of 1024 rows sorted, 1 only its 40 filled rows.
void BM_SortExtremumTable(benchmark::State& state) {
  constexpr int32_t kN = 1023, kFilled = 40;
  std::vector<double> table0(size_t(kN + 1) * 3, 0.0);
  for (int32_t r = 0; r < kFilled; ++r) {
    table0[size_t(r) * 3] = std::sin(0.9 * r) * 0.5;
    table0[size_t(r) * 3 + 1] = 25.0 * (r + 1);
    table0[size_t(r) * 3 + 2] = 2.0;
  }
  outside::SortX sorter;
  sorter.setOrder(outside::SortX::kDescending);
  std::vector<double> table = table0;
  for (auto _ : state) {
    state.PauseTiming();
    table = table0;
    state.ResumeTiming();
    if (state.range(0) == 0)
      sorter.sortTable(0, 2, kN, table.data());
    else
      vantrel::dsp::sortExtremumTable(sorter, table, kN, kFilled);
    benchmark::DoNotOptimize(table.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SortExtremumTable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
