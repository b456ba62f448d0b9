// The whole program on the simulated boards, as the operator runs it: start-up to the main menu,
// one scan block through conditioning, hub, results and breath path for one subject and for the
// sixteen-subject auto cycle, and an hour of monitoring on the virtual clock.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "monitor/Form28.h"
#include "monitor/Form30.h"
#include "monitor/Form4.h"
#include "support/Harness.h"
#include "support/SetupRoad.h"

namespace {

using vantrel::test::Harness;

constexpr double kBlockSeconds = 217.0 / 300.0;

double peakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

// Monitoring a subject through the set-up sequence and Start/Reset, settled for `warmUp` s.
std::unique_ptr<Harness> monitoring(double warmUp) {
  auto h = std::make_unique<Harness>(vantrel::test::simulatedBoards());
  vantrel::test::toMonitoring(*h);
  h->press(h->sys.Form4.CommandButton1);
  h->advance(warmUp);
  return h;
}

// The auto cycle over all sixteen subjects, five seconds of valid SpO2 each.
void startAutoCycle(Harness& h) {
  vantrel::Form28& mux = h.sys.Form28;
  mux.Show();
  h.press(mux.Command6);
  for (int16_t i = 0; i < 16; ++i) mux.Check1(i).setValue(vb::CheckBox::Checked);
  h.sys.Form30.Check1.setValue(vb::CheckBox::Checked);
  mux.Combo1.setText("5");
  h.press(mux.CommandButton1);
}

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
}
BENCHMARK(blockOneSubject)->Unit(benchmark::kMicrosecond);
// Fixed counts, for instruction profiles: the difference of two runs is the cost of the blocks.
BENCHMARK(blockOneSubject)->Unit(benchmark::kMicrosecond)->Iterations(40);
BENCHMARK(blockOneSubject)->Unit(benchmark::kMicrosecond)->Iterations(240);

void blockSixteenSubjects(benchmark::State& state) {
  auto h = monitoring(5);
  startAutoCycle(*h);
  h->advance(30);
  for (auto _ : state) h->advance(kBlockSeconds);
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(blockSixteenSubjects)->Unit(benchmark::kMicrosecond);

void virtualHour(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto h = monitoring(0);
    state.ResumeTiming();
    h->advance(3600);
  }
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(virtualHour)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
