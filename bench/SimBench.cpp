// Cost of generating one scan block (4 channels x 217 samples) on the simulated oximeter board,
// with one subject wired to it and with 16 subjects on the multiplexer (all of them breathing
// and beating, one of them seen).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/daq/sim/MultiplexerBoard.h"
#include "platform/daq/sim/OximeterBoard.h"

namespace {

using namespace daq::sim;

core::Nanos at(double s) { return core::Nanos(std::llround(s * 1e9)); }

void generateBlocks(benchmark::State& state) {
  const int subjects = int(state.range(0));
  std::vector<Subject> list;
  for (int n = 1; n <= subjects; ++n)
    list.emplace_back(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar), uint64_t(n));
  auto bank = std::make_shared<SubjectBank>(std::move(list), subjects > 1);
  OximeterBoard ox(OximeterConfig{}, bank);
  MultiplexerBoard mux(bank);
  mux.digitalBitOut(kFirstPort, 3, 1, at(0));
  mux.digitalBitOut(kFirstPort, 5, 1, at(0));
  ox.analogOut(0, 0, 0.3f, at(0));
  ox.analogOut(1, 0, 0.1f, at(0));
  ox.startScan(300.0, 217, at(0));
  core::Matrix<float> block;
  int32_t status = 0;
  int64_t k = 0;
  for (auto _ : state) {
    ++k;
    ox.readBlock(block, status, at(double(k) * 217.0 / 300.0));
    benchmark::DoNotOptimize(block.data.data());
  }
  state.SetItemsProcessed(state.iterations() * 217);
}

BENCHMARK(generateBlocks)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);
// Fixed counts, for instruction profiles: the difference of two runs is the cost of the blocks.
BENCHMARK(generateBlocks)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond)->Iterations(40);
BENCHMARK(generateBlocks)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond)->Iterations(240);

}  // namespace
