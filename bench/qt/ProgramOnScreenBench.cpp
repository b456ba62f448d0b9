// The program as it runs on screen: the sixteen-subject auto cycle on the simulated boards with
// every window rendered by Qt (offscreen), each scan block followed by the repaint it causes.
// peak_MB is the whole process's peak resident memory: Qt, the windows and the engine.
#include <benchmark/benchmark.h>

#include <chrono>

// The engine's headers before Qt's, whose `slots` keyword is a macro.
#include "../ProgramRoads.h"
#include "monitor/Form4.h"
#include "state/Globals.h"

#include <QCoreApplication>

#include "platform/qt/Renderer.h"

namespace {

using namespace std::chrono_literals;

void sixteenSubjectsOnScreen(benchmark::State& state) {
  auto h = bench::monitoring(5);
  qtui::Renderer renderer(h->sys, 0ms);
  h->sys.Form4.Show();
  vantrel::test::startAutoCycleOverAll(*h, "5");
  h->advance(30);
  renderer.flush();
  QCoreApplication::processEvents();
  int16_t subject = h->sys.Globals.CurrentSubject;
  int64_t switches = 0;
  for (auto _ : state) {
    h->advance(bench::kBlockSeconds);
    switches += h->sys.Globals.CurrentSubject != subject;
    subject = h->sys.Globals.CurrentSubject;
    renderer.flush();
    QCoreApplication::processEvents();
  }
  state.counters["peak_MB"] = bench::peakMegabytes();
  state.counters["switches"] = double(switches);
}
// Ten virtual minutes: every subject visited about seven times.
BENCHMARK(sixteenSubjectsOnScreen)->Unit(benchmark::kMicrosecond)->Iterations(830);

}  // namespace
