#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/outside/FFTX.h"

namespace {

// One forward and one inverse transform, as the conditioning and breath paths run them each
// frame, on arrays of N + 1 elements like the callers'.
void BM_FftForwardInverse(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  outside::FFTX fft(outside::FFTX::Planning::Thorough);
  std::vector<double> re(static_cast<size_t>(n) + 1), im(static_cast<size_t>(n) + 1);
  for (int32_t i = 0; i < n; ++i) re[static_cast<size_t>(i)] = std::sin(0.05 * i) + 0.3 * std::cos(0.7 * i);
  for (auto _ : state) {
    fft.forward(re.data(), im.data(), n);
    fft.inverse(re.data(), im.data(), n);
    benchmark::DoNotOptimize(re.data());
    benchmark::DoNotOptimize(im.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FftForwardInverse)->Arg(1024)->Arg(4096);

}  // namespace
