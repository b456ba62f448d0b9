// Cost of one trend-scope redraw with full histories (four scopes of 1001 points, flags
// raised in runs over a quarter of them), on the Qt loop so its 4004 yields run Qt's event processing, and the
// repaint of the four scope widgets on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "monitor/Form4.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Runtime.h"
#include "platform/daq/BoardLibrary.h"
#include "platform/qt/QtLoop.h"
#include "platform/qt/Renderer.h"
#include "state/System.h"
#include "../SilentServices.h"

namespace {

using bench::NoDialogs;
using bench::NoSound;
using bench::NoLauncher;

// Counts the paints of the widgets it watches.
class PaintCounter : public QObject {
 public:
  int64_t paints = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// Arg 0: redraw and repaint (each scope's repaint() also paints the others left dirty by the
// redraw: seven scope paints a round); 1: the redraw alone; 2: the repaint alone; 3: one scope's
// paint; 4: the redraw and the turn of the event loop that paints what it changed, as the
// program runs. The counter "paints" is the scope paints a round.
void loadDataAndRepaint(benchmark::State& state) {
  qtui::QtLoop loop;
  NoDialogs dialogs;
  NoSound sound;
  NoLauncher launcher;
  core::Runtime runtime(loop, dialogs, sound, launcher, core::PathMap("/nonexistent"));
  daq::BoardLibrary boards;
  vantrel::System sys(runtime, boards);
  qtui::Renderer renderer(sys, std::chrono::milliseconds(0));
  vantrel::Form4& f = sys.Form4;
  core::runGuarded([&] { f.Show(); });

  vantrel::TrendHistory& h = sys.Globals.TrendHistory;
  for (size_t i = 0; i < 1000; ++i) {
    const float w = float(std::sin(double(i) * 0.1));
    h.HistHeartRate[i] = 450 + 20 * w;
    h.HistSpO2[i] = 95 + 2 * w;
    h.HistPulseDist[i] = 20 + 3 * w;
    h.HistBreathDist[i] = 5 + w;
    h.HistBreathRate[i] = 100 + 10 * w;
    h.HistMarker[i] = i % 100 == 0 ? 1000.0f : 0.0f;
    const int32_t bad = i % 200 < 50 ? 1 : 0;
    h.HistPDBad[i] = h.HistBDBad[i] = h.HistHRBad[i] = h.HistSpO2Bad[i] = h.HistBRBad[i] = bad;
  }
  f.Check11.setValue(vb::CheckBox::Checked);  // flags read the scope's top: the dearer path
  QWidget* widgets[] = {renderer.widget(f.CScope1), renderer.widget(f.CScope2), renderer.widget(f.CScope3),
                        renderer.widget(f.CScope4)};
  const int64_t part = state.range(0);
  f.LoadData();
  renderer.flush();
  QCoreApplication::processEvents();
  PaintCounter counter;
  for (QWidget* w : widgets) w->installEventFilter(&counter);
  for (auto _ : state) {
    if (part != 2 && part != 3) f.LoadData();
    if (part == 1) continue;
    renderer.flush();
    if (part == 3) {
      widgets[1]->repaint();
    } else if (part == 4) {
      QCoreApplication::processEvents();
    } else {
      for (QWidget* w : widgets) w->repaint();
    }
  }
  state.counters["paints"] = benchmark::Counter(double(counter.paints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(loadDataAndRepaint)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The redraw's yields alone: one call of the Qt loop's DoEvents with nothing pending.
void doEvents(benchmark::State& state) {
  qtui::QtLoop loop;
  for (auto _ : state) loop.doEvents();
}
BENCHMARK(doEvents)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
