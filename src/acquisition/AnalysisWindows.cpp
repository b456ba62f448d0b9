// The first stage of every sample: the breath window for the breath path, the beat window with
// its extremes and the per-beat result step, the developer texts and the wait counters.
#include <algorithm>

#include "acquisition/PlethChartFit.h"
#include "monitor/Form4.h"
#include "monitor/Form6.h"
#include "monitor/Form9.h"
#include "platform/vbrt/NumberFormat.h"
#include "platform/vbrt/Round.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

constexpr int32_t kBreathStep = 256;      // the window moves on by a quarter of its length
constexpr int32_t kBreathCycle = 257;     // samples collected per hand-off; the last is dropped
constexpr size_t kBreathLength = 1024;
constexpr int32_t kBeatWindowRows = 5;
constexpr int32_t kBeatWindowIR = 0, kBeatWindowRed = 4;
// A window that never sees both extremes (the signal is lost) is handed on at this length, so
// it cannot grow without end; the result step then classifies the lost signal.
constexpr int32_t kBeatWindowCap = 1024;
// The first samples of a window carry the step from the last one and take no part in its extremes.
constexpr int32_t kExtremesFrom = 4;
constexpr float kWindowMaxStart = -5.0f, kWindowMinStart = 5.0f;

void decrement(int16_t& counter) {
  if (counter > 0) --counter;
}

}  // namespace

void Form1::CalcRMSSpO2(float& /*ACred*/, float& /*ACIR*/, float& /*DCRed*/, float& /*DCIR*/) {}

void Form1::AnalysisWindowsStage(int32_t i) {
  const size_t k = size_t(i);
  CalcRMSSpO2(ChosenRedAC[k], ChosenIRAC[k], ChosenRedDC[k], ChosenIRDC[k]);

  // Breath window: the raw infrared AC with the raw infrared DC and the rail-hold count.
  const size_t slot = size_t(BreathSampleCount);
  BreathNewSamples[slot] = float(BlockInput(0, i));
  BreathAuxNewSamples[0][slot] = float(BlockInput(2, i));
  BreathAuxNewSamples[1][slot] = 0.0f;
  BreathAuxNewSamples[2][slot] = float(RailHoldCount);
  ++BreathSampleCount;
  if (BreathSampleCount == kBreathCycle) {
    auto advance = [](auto& window, const auto& fresh) {
      std::copy(window.begin() + kBreathStep, window.begin() + kBreathLength, window.begin());
      std::copy(fresh.begin(), fresh.begin() + kBreathStep, window.begin() + (kBreathLength - kBreathStep));
    };
    advance(BreathWindow, BreathNewSamples);
    for (size_t r = 0; r < BreathAuxWindow.size(); ++r) advance(BreathAuxWindow[r], BreathAuxNewSamples[r]);
    User4.setOutput(std::span<const float>(BreathWindow));
    BreathSampleCount = 0;
  }

  // Beat window.
  if (BeatWindowBuffer.rows != kBeatWindowRows || BeatWindowBuffer.cols != kBeatWindowCap)
    BeatWindowBuffer = core::Matrix<float>(kBeatWindowRows, kBeatWindowCap);
  if (BeatWindowCount < 0) BeatWindowCount = 0;  // only a result step leaves it below 0
  const int32_t n = BeatWindowCount;
  BeatWindowBuffer(kBeatWindowIR, n) = ChosenIRAC[k];
  BeatWindowBuffer(kBeatWindowRed, n) = ChosenRedAC[k];
  const bool full = n + 1 >= kBeatWindowCap;
  const bool due = double(n) > double(BeatWindowLength) && BeatWindowLength > 0 && WinIRMax != 0 && WinIRMin != 0;
  if (due || full) {
    BeatWindowSamples.rows = kBeatWindowRows;
    BeatWindowSamples.cols = n + 1;
    BeatWindowSamples.data.resize(size_t(kBeatWindowRows) * size_t(n + 1));
    for (int32_t r = 0; r < kBeatWindowRows; ++r)
      std::copy(BeatWindowBuffer.row(r), BeatWindowBuffer.row(r) + n + 1, BeatWindowSamples.row(r));
    for (instruments::CStripChart* chart : {&sys.Form4.CStripChart1, &sys.Form9.CStripChart1, &sys.Form6.CStripChart1}) {
      fitPlethChart(*chart, BeatWindowSamples);
      chart->assignData(BeatWindowSamples);
    }
    int32_t count = n;
    CalcBeatResults(WinRedACAtMax, WinRedACAtMin, WinRedDCAtMax, WinRedDCAtMin, WinIRMax, WinIRMin, WinIRDCAtMax,
                    WinIRDCAtMin, count);
    BeatWindowCount = -1;
    WinIRMax = WinRedACAtMax = WinIRDCAtMax = WinRedDCAtMax = kWindowMaxStart;
    WinIRMin = WinRedACAtMin = WinIRDCAtMin = WinRedDCAtMin = kWindowMinStart;
  }

  if (BeatWindowCount >= kExtremesFrom) {
    const float x = ChosenIRAC[k];
    if (x >= WinIRMax) {
      WinIRMax = x;
      WinRedACAtMax = ChosenRedAC[k];
      WinIRDCAtMax = ChosenIRDC[k];
      WinRedDCAtMax = ChosenRedDC[k];
    }
    if (x <= WinIRMin) {
      WinIRMin = x;
      WinRedACAtMin = ChosenRedAC[k];
      WinIRDCAtMin = ChosenIRDC[k];
      WinRedDCAtMin = ChosenRedDC[k];
    }
  }
  ++BeatWindowCount;

  HubDeveloperTexts& t = hubTexts;
  t.redGoal.show(Text1, RedDCGoal);
  t.irGoal.show(Text2, IRDCGoal);
  t.redBig.show(Text4, RedBig);
  t.redSmall.show(Text5, RedSmall);
  t.irBig.show(Text6, IRBig);
  t.irSmall.show(Text7, IRSmall);
  t.gainWait.show(Text8, RedGainwait);
  t.redPtoP.show(Text9, RedACPtoP);
  t.irPtoP.show(Text10, IRACPtoP);
  if (BlockInput.cols > 1) {
    // The same two samples all block long: rounded once.
    if (BlockInput(2, 1) != t.irDCSecondRaw) {
      t.irDCSecondRaw = BlockInput(2, 1);
      t.irDCSecondRounded = vbrt::roundHalfEven(t.irDCSecondRaw, 4);
    }
    if (BlockInput(3, 1) != t.redDCSecondRaw) {
      t.redDCSecondRaw = BlockInput(3, 1);
      t.redDCSecondRounded = vbrt::roundHalfEven(t.redDCSecondRaw, 4);
    }
    t.irDCSecond.show(Text12, t.irDCSecondRounded);
    t.redDCSecond.show(Text13, t.redDCSecondRounded);
  }

  decrement(RedCNTLTimer);
  decrement(RedGoalTimer);
  decrement(transWait);
  decrement(IRCNTLTimer);
  decrement(IRGoalTimer);
  decrement(RedGainwait);
  decrement(IRGainwait);
}

}  // namespace vantrel
