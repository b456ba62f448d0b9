#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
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

// The inverse alone of a real series' spectrum (conjugate-symmetric, as the callers' filtered
// spectra are), restored from a copy each time since the inverse replaces it. Misaligned:
// arrays one double off the plans' alignment, copied through the object's buffers. Thorough:
// measured plans; the system itself plans fast.
void BM_FftInverseSymmetric(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  const auto shift = static_cast<size_t>(state.range(1));
  outside::FFTX fft(state.range(2) != 0 ? outside::FFTX::Planning::Thorough : outside::FFTX::Planning::Fast);
  std::vector<double> specRe(static_cast<size_t>(n) + 1), specIm(static_cast<size_t>(n) + 1);
  for (int32_t i = 0; i < n; ++i) specRe[static_cast<size_t>(i)] = std::sin(0.05 * i) + 0.3 * std::cos(0.7 * i);
  fft.forward(specRe.data(), specIm.data(), n);
  std::vector<double> re(static_cast<size_t>(n) + 2), im(static_cast<size_t>(n) + 2);
  for (auto _ : state) {
    std::copy_n(specRe.begin(), n, re.begin() + static_cast<std::ptrdiff_t>(shift));
    std::copy_n(specIm.begin(), n, im.begin() + static_cast<std::ptrdiff_t>(shift));
    fft.inverse(re.data() + shift, im.data() + shift, n);
    benchmark::DoNotOptimize(re.data());
    benchmark::DoNotOptimize(im.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FftInverseSymmetric)
    ->ArgsProduct({{1024, 4096}, {0, 1}, {0, 1}})
    ->ArgNames({"n", "misaligned", "thorough"});

}  // namespace
