// Cost of generating one scan block (4 channels x 217 samples) on the simulated oximeter board,
// with one subject wired to it and with 16 subjects on the multiplexer (all of them breathing
// and beating, one of them seen); and of its two dearest parts alone, the AC coupling and the
// subject's light.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/daq/sim/AcCoupling.h"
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

// The AC coupling of one colour over one scan block.
void couplingBlock(benchmark::State& state) {
  AcCoupling coupling(300.0);
  coupling.prime(2.0);
  std::vector<double> x(217);
  int64_t n = 0;
  for (auto _ : state) {
    for (double& v : x) v = 2.0 + 0.01 * std::sin(0.06 * double(n++));
    coupling.process(x.data(), int(x.size()));
    benchmark::DoNotOptimize(x.data());
  }
  state.SetItemsProcessed(state.iterations() * 217);
}
BENCHMARK(couplingBlock)->Unit(benchmark::kMicrosecond);

// One subject's light over one scan block, sample by sample.
void subjectLight(benchmark::State& state) {
  Subject subject(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar), 1);
  constexpr double kDt = 1.0 / 300.0;
  int64_t n = 0;
  for (auto _ : state) {
    for (int i = 0; i < 217; ++i, ++n) {
      const double t = double(n) * kDt;
      subject.advance(t, kDt);
      benchmark::DoNotOptimize(subject.light(t).absorbance[1]);
    }
  }
  state.SetItemsProcessed(state.iterations() * 217);
}
BENCHMARK(subjectLight)->Unit(benchmark::kMicrosecond);

}  // namespace
