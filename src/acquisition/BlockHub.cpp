// The block hub: for every conditioned block, the entry, the first pass (the rows the stages
// work on and the heart-rate window), the optional software filter, the block statistics, the
// DC-motion test of awake subjects, then every stage sample by sample and the block end.
#include <algorithm>
#include <variant>

#include "monitor/Form4.h"
#include "platform/vbrt/DateTime.h"
#include "shell/Form1.h"
#include "state/System.h"
#include "vitals/dsp/BeatFormulas.h"

namespace vantrel {

namespace {

// Rows of the conditioned block.
constexpr int32_t kRawIRAC = 0, kRawRedAC = 1, kRawIRDC = 2, kRawRedDC = 3;
constexpr int32_t kCondIRAC = 4, kCondRedAC = 5, kCondIRDC = 6, kCondRedDC = 7;
constexpr int32_t kBlockRows = 8;

// The heart-rate window moves on by a quarter of its 1024 samples.
constexpr int32_t kFFTStep = 256;
constexpr size_t kFFTLength = 1024;

// The jump countdown falls by one standard block whatever the block's length.
constexpr int32_t kStandardBlock = 217;

// AC ranges beyond which the gain stage steps the amplifier.
constexpr float kBigRange = 9.25f;
constexpr float kSmallRange = 0.25f;

// DC motion: a range beyond this many times the last quiet range is motion. Every range is
// raised to a floor first, so a perfectly still sensor cannot make the next block's threshold 0.
constexpr float kMotionFactor = 3.0f;
constexpr float kMotionFloor = 0.003f;
constexpr float kSmallCollarRedFloor = 0.0025f;
constexpr int32_t kMotionHoldBlocks = 2;

void resizeZero(core::Matrix<float>& m, int32_t rows, int32_t cols) {
  if (m.rows != rows || m.cols != cols) {
    m.rows = rows;
    m.cols = cols;
    m.data.assign(size_t(rows) * size_t(cols), 0.0f);
  } else {
    std::fill(m.data.begin(), m.data.end(), 0.0f);
  }
}

void resizeZero(std::vector<float>& v, size_t n) {
  v.assign(n, 0.0f);  // keeps its capacity: no allocation once the block length is known
}

}  // namespace

void Form1::User1_RunBlock() {
  // The DC means of the previous block stay in force until this block's are known: the FFT
  // heart rate run from the first pass reads them.
  if (User1.skip()) return;
  const auto* input = std::get_if<core::Matrix<double>>(&User1.input());
  if (!input || input->rows < kBlockRows || input->cols < 1) return;
  BlockInput = *input;

  Globals& g = sys.Globals;
  vantrel::Form4& f4 = sys.Form4;

  DigitalBitOut7.setBitValue(0);
  Text43.setText(DigitalBitOut7.bitValue() != 0 ? "True" : "False");
  if (g.SpO2JumpCountdown > 0) g.SpO2JumpCountdown = std::max(0, g.SpO2JumpCountdown - kStandardBlock);
  Text44.setText(std::to_string(g.SpO2JumpCountdown));
  f4.Text10.setText(vbrt::formatHms(vbrt::localNow()));

  const int32_t n = BlockInput.cols - 1;
  const int32_t length = n + 1;
  resizeZero(RawACTrace, 2, length);
  resizeZero(RedBeatTrace, 4, length);
  resizeZero(IRBeatTrace, 4, length);
  if (RedTraceHistory.rows != 4 || RedTraceHistory.cols != 2 * length) resizeZero(RedTraceHistory, 4, 2 * length);
  if (IRTraceHistory.rows != 4 || IRTraceHistory.cols != 2 * length) resizeZero(IRTraceHistory, 4, 2 * length);
  for (std::vector<float>* row : {&ChosenRedAC, &ChosenIRAC, &ChosenRedDC, &ChosenIRDC})
    resizeZero(*row, size_t(length));

  if (!g.AlarmSilent) {
    const AlarmActive& a = g.AlarmActive;
    if (a.anyLow()) sys.runtime().sound().beep();
    if (a.anyHigh()) sys.runtime().sound().beep();
    if (a.anyDepth()) sys.runtime().sound().beep();
  }

  // First pass: the rows to work on, and the raw infrared AC for the heart-rate window.
  for (int32_t i = 0; i <= n; ++i) {
    const bool conditioned = f4.CheckBox2.checkValue();
    ChosenRedAC[size_t(i)] = float(BlockInput(conditioned ? kCondRedAC : kRawRedAC, i));
    ChosenIRAC[size_t(i)] = float(BlockInput(conditioned ? kCondIRAC : kRawIRAC, i));
    ChosenRedDC[size_t(i)] = float(BlockInput(conditioned ? kCondRedDC : kRawRedDC, i));
    ChosenIRDC[size_t(i)] = float(BlockInput(conditioned ? kCondIRDC : kRawIRDC, i));

    FFTNewSamples[size_t(FFTSampleCount)] = float(BlockInput(kRawIRAC, i));
    ++FFTSampleCount;
    if (FFTSampleCount == kFFTStep) {
      std::copy(FFTWindow.begin() + kFFTStep, FFTWindow.begin() + kFFTLength, FFTWindow.begin());
      std::copy(FFTNewSamples.begin(), FFTNewSamples.begin() + kFFTStep, FFTWindow.begin() + (kFFTLength - kFFTStep));
      User1.setOutput(std::span<const float>(FFTWindow));
      FFTSampleCount = 0;
    }
  }

  if (f4.CheckBox4.checkValue()) {
    CFIRFilter3.setInput(ChosenRedAC);
    CFIRFilter4.setInput(ChosenIRAC);
    ChosenRedAC = CFIRFilter3.output();
    ChosenIRAC = CFIRFilter4.output();
    CFIRFilter1.setInput(ChosenRedDC);
    CFIRFilter2.setInput(ChosenIRDC);
    ChosenRedDC = CFIRFilter1.output();
    ChosenIRDC = CFIRFilter2.output();
  }

  // Block statistics. The AC extremes start at 0, so a row that stays on one side of 0 has
  // that side's extreme at 0.
  float redACMax = 0, redACMin = 0, irACMax = 0, irACMin = 0;
  float redDCMax = ChosenRedDC[0], redDCMin = ChosenRedDC[0];
  float irDCMax = ChosenIRDC[0], irDCMin = ChosenIRDC[0];
  float redSum = 0, irSum = 0;
  auto extremes = [](float x, float& hi, float& lo) {
    if (x > hi) hi = x;
    if (x < lo) lo = x;
  };
  for (int32_t i = 0; i <= n; ++i) {
    const size_t k = size_t(i);
    extremes(ChosenRedAC[k], redACMax, redACMin);
    extremes(ChosenIRAC[k], irACMax, irACMin);
    extremes(ChosenRedDC[k], redDCMax, redDCMin);
    extremes(ChosenIRDC[k], irDCMax, irDCMin);
    redSum += float(BlockInput(kRawRedDC, i));
    irSum += float(BlockInput(kRawIRDC, i));
  }
  const float redRange = redACMax - redACMin;
  const float irRange = irACMax - irACMin;
  RedBig = redRange > kBigRange;
  RedSmall = redRange < kSmallRange;
  IRBig = irRange > kBigRange;
  IRSmall = irRange < kSmallRange;
  Text11.setText("");
  RedDCMean = dsp::pushBlockMean(RedDCMeanHistory, redSum, length);
  IRDCMean = dsp::pushBlockMean(IRDCMeanHistory, irSum, length);
  RedPeakLevel = float(redACMin + double(redACMax - redACMin) * 0.6);
  RedValleyLevel = float(redACMin + double(redACMax - redACMin) * 0.3);
  IRPeakLevel = float(irACMin + double(irACMax - irACMin) * 0.6);
  IRValleyLevel = float(irACMin + double(irACMax - irACMin) * 0.3);

  // DC motion of awake subjects, only while no light or gain step is settling.
  if (g.AwakeMode && transWait == 0 && RedCNTLTimer == 0 && IRCNTLTimer == 0) {
    const SensorTypeFlags& s = g.SensorTypeFlags;
    const float redFloor = s.SmallCollarSensor ? kSmallCollarRedFloor : kMotionFloor;
    const float redDCRange = std::max(redDCMax - redDCMin, redFloor);
    const float irDCRange = std::max(irDCMax - irDCMin, kMotionFloor);
    if (kMotionFactor * redDCdeltaThres < redDCRange) {
      redDCMotion = true;
      g.DCMotionHold = kMotionHoldBlocks;
      g.ActivityValue = 1.0f;
    }
    if (kMotionFactor * IrDCdeltaThres < irDCRange) {
      IRDCMotion = true;
      g.DCMotionHold = kMotionHoldBlocks;
      g.ActivityValue = 1.0f;
    }
    if (kMotionFactor * redDCdeltaThres > redDCRange && g.DCMotionHold == 0) {
      redDCMotion = false;
      redDCdeltaThres = redDCRange;
      g.ActivityValue = 0.0f;
    }
    if (kMotionFactor * IrDCdeltaThres > irDCRange && g.DCMotionHold == 0) {
      IRDCMotion = false;
      IrDCdeltaThres = irDCRange;
      g.ActivityValue = 0.0f;
    }
    if (g.DCMotionHold > 0) --g.DCMotionHold;
  }

  BlockAbandoned = false;
  // Each block's gain-code cycles are its own, even when the gate opens only later in the block.
  RedACPhase = IRACPhase = AcPhase::Idle;
  for (int32_t i = 0; i <= n; ++i) {
    AnalysisWindowsStage(i);
    const bool cruiseGate = LedDriveStage(i);
    if (BlockAbandoned) return;
    if (cruiseGate) GainCodeStage(i);
    if (BlockAbandoned) return;
    GainSettleStage(i);
    if (transWait == 0 && RedCNTLTimer == 0 && IRCNTLTimer == 0 && RailGuardStage(i)) BeatDetectionStage(i);
    PerSampleOutputsStage(i);
  }
  BlockEndStage();
}

bool Form1::yieldInBlock() {
  // Only a Pause or Stop given during this yield counts: a stage run while nothing monitors (a
  // test, a queued block) goes on as before.
  const bool wasStopped = sys.Globals.MonitoringStopped;
  sys.runtime().doEvents();
  if (!wasStopped && sys.Globals.MonitoringStopped) BlockAbandoned = true;
  return BlockAbandoned;
}

}  // namespace vantrel
