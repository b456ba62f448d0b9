// Cost of one per-beat result step (results, error code, alarms, display, readouts and the
// trend-history shift) on an engine in steady state.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "monitor/Form7.h"
#include "platform/core/Runtime.h"
#include "platform/core/VirtualLoop.h"
#include "platform/daq/BoardLibrary.h"
#include "shell/Form1.h"
#include "state/System.h"
#include "SilentServices.h"

namespace {

using bench::Silent;

// The engine is built and settled once, outside the timed loop, so a pass costs the few
// assignments below plus one CalcBeatResults call on state carried over from the pass before.
void resultStep(benchmark::State& state) {
  core::VirtualLoop loop;
  Silent silent;
  core::Runtime runtime(loop, silent, silent, silent, core::PathMap(std::filesystem::temp_directory_path()));
  daq::BoardLibrary boards;
  vantrel::System sys(runtime, boards);  // windows as designed; nothing started
  vantrel::Form1& e = sys.Form1;
  vantrel::Globals& g = sys.Globals;

  g.SensorTypeFlags.choose(vantrel::SensorType::SmallCollar);
  g.MinRedDCMean = 1;
  g.BreathDistentionEnabled = true;
  // The limits are matched to the fields of AlarmLimits by position alone, so a change in the
  // order of its fields must be repeated here.
  g.AlarmLimits = vantrel::AlarmLimits{10, 120, 70, 40, 80, 800, 900, 100, 450, 120, 1.0f, 0.2f, 1 / 7.5f, 1 / 3.5f};
  for (vb::CheckBox* box : {&sys.Form7.Check1, &sys.Form7.Check2, &sys.Form7.Check5, &sys.Form7.Check6})
    box->setValue(1);
  e.RedGainHistory.fill(1);
  e.IRGainHistory.fill(1);
  e.RedEHb = 0.81f;
  e.RedEHbO2 = 0.09f;
  e.IREHb = 0.24f;
  e.IREHbO2 = 0.3f;
  e.RailHoldCount = 255;
  e.RedDCMean = e.IRDCMean = 3;
  e.currentgain = 1;
  e.firstcalcRR = e.firstcalcBD = true;
  e.WOB = 40;
  e.RedLastBeatAge = e.IRLastBeatAge = 45;
  e.IRBeatLightRatio = 0.99f;

  int64_t k = 0;
  for (auto _ : state) {
    // The inputs move a little from beat to beat: SpO2 runs 95.1, 95.2, 95.0 and the breath rate
    // 101, 100, so the pair repeats after six passes.
    ++k;
    e.RedPulse = e.IRPulse = 400;
    e.NewSpO2 = 95.0f + float(k % 3) * 0.1f;
    e.BreathRate = 100.0f + float(k % 2);
    // Set afresh in every pass, so nothing the call may do to these variables reaches the next
    // beat.
    float ram = 0.05f, rami = -0.05f, rdm = 2, rdmi = 2, irm = 0.2f, irmi = -0.2f, irdm = 2, irdmi = 2;
    int32_t count = 54;
    e.CalcBeatResults(ram, rami, rdm, rdmi, irm, irmi, irdm, irdmi, count);
    benchmark::DoNotOptimize(e.AveragedSpO2);
  }
}
BENCHMARK(resultStep);

}  // namespace
