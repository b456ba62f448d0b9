// The whole program on the simulated boards, as the operator runs it: start-up to the main menu,
// one scan block through conditioning, hub, results and breath path for one subject and for the
// sixteen-subject auto cycle, and an hour of monitoring on the virtual clock.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "ProgramRoads.h"
#include "monitor/Form4.h"
#include "shell/Form1.h"

namespace {

using bench::kBlockSeconds;
using bench::monitoring;
using bench::peakMegabytes;
using vantrel::test::Harness;

void startUpToMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    Harness h(vantrel::test::simulatedBoards());
    benchmark::DoNotOptimize(h.sys.Form5.visible());
  }
}
BENCHMARK(startUpToMainMenu)->Unit(benchmark::kMillisecond);

void blockOneSubject(benchmark::State& state) {
  auto h = monitoring(30);
  for (auto _ : state) h->advance(kBlockSeconds);
  state.counters["peak_MB"] = peakMegabytes();
  state.counters["SpO2"] = h->sys.Form1.AveragedSpO2;
}
BENCHMARK(blockOneSubject)->Unit(benchmark::kMicrosecond);
// Fixed counts, for instruction profiles: the difference of two runs is the cost of the blocks.
BENCHMARK(blockOneSubject)->Unit(benchmark::kMicrosecond)->Iterations(40);
BENCHMARK(blockOneSubject)->Unit(benchmark::kMicrosecond)->Iterations(240);

// The chain alone: the scan blocks a settled subject delivered, recorded once and handed to the
// conditioning again, so no simulated board runs inside the timing. The light loop (cruise
// control) is off from the recording on: it would chase levels a recording cannot answer, and
// drive the readings off; its two stages are a few per cent of the chain.
void blockOneSubjectChain(benchmark::State& state) {
  auto h = monitoring(30);
  h->sys.Form4.Check9.setValue(vb::CheckBox::Unchecked);
  h->advance(5);
  blocks::User& conditioning = h->sys.Form1.User5;
  std::vector<core::Value> recorded;
  const std::function<void()> run = conditioning.onRunBlock;
  conditioning.onRunBlock = [&] {
    recorded.push_back(conditioning.input());
    run();
  };
  h->advance(200 * kBlockSeconds);
  conditioning.onRunBlock = run;
  if (recorded.empty()) {
    state.SkipWithError("no scan block reached the conditioning");
    return;
  }
  size_t next = 0;
  for (auto _ : state) {
    conditioning.deliver("InputX", recorded[next]);
    next = (next + 1) % recorded.size();
  }
  state.counters["SpO2"] = h->sys.Form1.AveragedSpO2;
  state.counters["HR"] = h->sys.Form1.averagePulse;
  state.counters["code"] = h->sys.Form1.bad_pulse;
}
BENCHMARK(blockOneSubjectChain)->Unit(benchmark::kMicrosecond);
BENCHMARK(blockOneSubjectChain)->Unit(benchmark::kMicrosecond)->Iterations(40);
BENCHMARK(blockOneSubjectChain)->Unit(benchmark::kMicrosecond)->Iterations(240);

void blockSixteenSubjects(benchmark::State& state) {
  auto h = monitoring(5);
  vantrel::test::startAutoCycleOverAll(*h, "5");
  h->advance(30);
  for (auto _ : state) h->advance(kBlockSeconds);
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(blockSixteenSubjects)->Unit(benchmark::kMicrosecond);

// The readings at the end say the hour was monitored, not spent on a lost signal.
void virtualHour(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto h = monitoring(0);
    state.ResumeTiming();
    h->advance(3600);
    state.PauseTiming();
    state.counters["SpO2"] = h->sys.Form1.AveragedSpO2;
    state.counters["BR"] = h->sys.Form1.BreathRate;
    state.counters["code"] = h->sys.Form1.bad_pulse;
    h.reset();
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(virtualHour)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
