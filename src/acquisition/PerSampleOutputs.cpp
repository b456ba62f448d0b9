// The last stage of the hub's per-sample loop and the work after the block's last sample: the
// engine window's traces, the beat ages, the 20-sample trend tick (trend records while a trend
// file is written, the vital-sign outputs of the analog-output board), then at the block end the
// control word, the trend scopes, the temperature, the two-block trace histories and the charts.
#include <algorithm>
#include <array>

#include "acquisition/TrendWriters.h"
#include "acquisition/VitalSignLevels.h"
#include "monitor/Form4.h"
#include "platform/vbrt/Round.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

constexpr int32_t kSamplesPerTick = 20;
constexpr int32_t kBeatAgeLimit = 217;

// Input rows of the hub's block: raw infrared AC 0, raw red AC 1; conditioned 4 and 5.
constexpr int32_t kRawIRAC = 0, kRawRedAC = 1;

void storeTrendRecord(const EngineState& e, Globals& g) {
  TrendBlock& b = g.TrendBlock;
  const auto at = size_t(g.TrendBlockCount);
  // A block not made by a recording start has no room; nothing is stored out of bounds.
  if (g.TrendBlockCount < 0 || at >= b.TrendBlockMarker.size()) return;
  b.TrendBlockMarker[at] = foldedFileMarker(g.FileMarkerCount);
  b.TrendBlockSpO2[at] = e.firstcalcSpO2 ? e.AveragedSpO2 : 0.0f;
  b.TrendBlockHR[at] = e.firstcalcHR ? e.averagePulse : 0.0f;
  // Pulse distention and activity are stored only while valid; the element keeps what it held.
  if (e.firstcalcPD) {
    b.TrendBlockPD[at] = e.pulse_amp;
    b.TrendBlockActivity[at] = g.ActivityValue;
  }
  b.TrendBlockBR[at] = e.firstcalcRR ? e.BreathRate : 0.0f;
  b.TrendBlockError[at] = float(e.bad_pulse);
  b.TrendBlockBD[at] = g.BreathDistentionEnabled && e.firstcalcBD ? e.WOB : 0.0f;
  b.TrendBlockTemp[at] = e.Temperaturecalc;
  b.TrendBlockSubject[at] = float(g.CurrentSubject);
  b.TrendBlockID[at] = g.CurrentSubjectID;
}

}  // namespace

void Form1::PerSampleOutputsStage(int32_t i) {
  // The chosen AC samples, as the beat detector saw them ("Motion Rejection", "Softwire Filter").
  RawACTrace(0, i) = float(BlockInput(kRawRedAC, i));
  RawACTrace(1, i) = float(BlockInput(kRawIRAC, i));
  RedBeatTrace(0, i) = ChosenRedAC[size_t(i)];
  RedBeatTrace(2, i) = RedPeakLevel;
  RedBeatTrace(3, i) = RedValleyLevel;
  IRBeatTrace(0, i) = ChosenIRAC[size_t(i)];
  IRBeatTrace(2, i) = IRPeakLevel;
  IRBeatTrace(3, i) = IRValleyLevel;

  if (RedBeatAge < kBeatAgeLimit) ++RedBeatAge;
  if (IRBeatAge < kBeatAgeLimit) ++IRBeatAge;

  if (++TrendTickCount < kSamplesPerTick) return;

  Globals& g = sys.Globals;
  if (g.TextRecordingActive || g.WinDaqRecordingActive) {
    ++TrendRecordTickCount;
    if (TrendRecordTickCount >= g.TrendDecimation) {
      storeTrendRecord(*this, g);
      ++g.TrendBlockCount;
      TrendRecordTickCount = 0;
    }
    if (g.TrendBlockCount == g.TrendBlockSize) {
      if (g.TextRecordingActive) WriteTextTrendBlock(sys);
      if (g.WinDaqRecordingActive) WriteWindaqTrendBlock(sys);
      g.TrendBlockCount = 0;
    }
  }

  // A Pause or Stop that ran while the hub had yielded has put the outputs at 0: they stay there.
  if (g.AnalogOutBoardFound && !g.MonitoringStopped) {
    std::array<float, 8>& v = VitalSignOutputLevels;
    v[0] = vitalSignLevel(g.FileMarkerCount, 50);
    if (firstcalcSpO2) v[1] = vitalSignLevel(AveragedSpO2, 120);
    if (firstcalcHR) v[2] = vitalSignLevel(averagePulse, 1000);
    if (g.ActivityMode)
      v[3] = g.ActivityValue;
    else if (firstcalcPD)
      v[3] = vitalSignLevel(pulse_amp, 1800);
    if (firstcalcRR) v[4] = vitalSignLevel(BreathRate, 600);
    v[5] = vitalSignLevel(float(bad_pulse), 20);
    if (firstcalcBD) v[6] = vitalSignLevel(WOB, 1800);
    v[7] = vitalSignLevel(Temperaturecalc, 150);
    if (g.MultiplexerFound) v[7] = vitalSignLevel(float(g.CurrentSubject), 20);
    for (float& level : v) level = clippedLevel(level);

    daq::AnalogOut* outputs[] = {&AnalogOut3, &AnalogOut4, &AnalogOut5, &AnalogOut6,
                                 &AnalogOut7, &AnalogOut8, &AnalogOut9, &AnalogOut10};
    for (size_t k = 0; k < v.size(); ++k) outputs[k]->setValue(double(v[k]));
  }

  TrendTickCount = 0;
}

void Form1::BlockEndStage() {
  CheckAndOutputControlArray();
  sys.Form4.LoadData();
  MakeTempMeasurement();

  // The histories hold the block before in their older half and this block in the newer.
  const int32_t samples = RedBeatTrace.cols;
  for (core::Matrix<float>* h : {&RedTraceHistory, &IRTraceHistory}) {
    if (h->rows == 4 && h->cols == 2 * samples) continue;
    core::Matrix<float> grown(4, 2 * samples);
    for (int32_t r = 0; r < std::min(h->rows, 4); ++r)
      for (int32_t c = 0; c < std::min(h->cols, grown.cols); ++c) grown(r, c) = (*h)(r, c);
    *h = std::move(grown);
  }
  const struct {
    core::Matrix<float>& history;
    const core::Matrix<float>& trace;
  } pairs[] = {{RedTraceHistory, RedBeatTrace}, {IRTraceHistory, IRBeatTrace}};
  for (const auto& p : pairs)
    for (int32_t i = 0; i < samples; ++i)
      for (int32_t r = 0; r < 4; ++r) {
        p.history(r, i) = p.history(r, samples + i);
        p.history(r, samples + i) = p.trace(r, i);
      }

  CStripChart1.assignData(RawACTrace);
  CStripChart2.assignData(RedBeatTrace);
  CStripChart3.assignData(IRBeatTrace);

  NumericText4.setValue(vbrt::roundHalfEven(RedPulse));
  NumericText5.setValue(vbrt::roundHalfEven(IRPulse));
  float mean = IRPulse;
  if (RedPulse != 0 && IRPulse != 0)
    mean = (RedPulse + IRPulse) / 2.0f;
  else if (IRPulse == 0 && RedPulse != 0)
    mean = RedPulse;
  NumericText2.setValue(vbrt::roundHalfEven(mean));
}

}  // namespace vantrel
