// Cost of one number text: readings of the sizes the developer texts and grids show.
#include <benchmark/benchmark.h>

#include <array>

#include "platform/vbrt/NumberFormat.h"

namespace {

constexpr std::array<double, 8> kValues = {1.2345678, 97.25, 0.0031415926, 451.99998, -2.5e-7, 33.3, 0.1, 12345678.9};

void formatSingleText(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vbrt::formatSingle(float(kValues[i++ % kValues.size()])));
  }
}
BENCHMARK(formatSingleText);

void formatDoubleText(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vbrt::formatDouble(kValues[i++ % kValues.size()] / 3.0));
  }
}
BENCHMARK(formatDoubleText);

}  // namespace
