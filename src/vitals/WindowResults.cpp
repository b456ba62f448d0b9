// The first stage of a beat window's results: window light ratios, the window SpO2, the
// averaged and calibrated SpO2, pulse distention, the lost-signal latch and the heart rate.
#include <algorithm>
#include <numeric>

#include "platform/vbrt/NumberFormat.h"
#include "platform/vbrt/Round.h"
#include "shell/Form1.h"
#include "state/System.h"
#include "vitals/dsp/BeatFormulas.h"
#include "vitals/dsp/PulseDistention.h"
#include "vitals/dsp/SpO2Calibration.h"
#include "vitals/dsp/SpO2Formula.h"

namespace vantrel {

namespace {

constexpr float kWindowSpO2Band = 4;  // points the window SpO2 may stray from the beat SpO2

// ln(Imin / Imax) of one channel at the window's two extremes, into `logRatio`; a window that
// gives no positive quotient leaves it as it was. As on the beat path, a gain of 0 or below
// forms no intensities, and the red channel none when its mean DC and gain sum to 0.
void windowLogRatio(float acAtMax, float acAtMin, float dcAtMax, float dcAtMin, float gain, bool red,
                    float& logRatio) {
  if (red && (dcAtMax + dcAtMin) / 2 + gain == 0) return;
  const auto in = dsp::beatIntensities(acAtMax, acAtMin, dcAtMax, dcAtMin, gain);
  if (!in) return;
  if (auto r = dsp::logLightRatio(dsp::lightQuotient(*in))) logRatio = *r;
}

template <size_t N>
void shiftIn(std::array<float, N>& history, float value) {
  std::copy_backward(history.begin(), history.end() - 1, history.end());
  history[0] = value;
}

bool distentionFollowsCode(int32_t previousCode) {
  return previousCode == 0 || previousCode == 3 || previousCode == 4 || previousCode == 6 || previousCode == 8;
}

}  // namespace

void Form1::WindowResultsStage(float& WinRedACAtMax, float& WinRedACAtMin, float& WinRedDCAtMax,
                               float& WinRedDCAtMin, float& WinIRMax, float& WinIRMin, float& WinIRDCAtMax,
                               float& WinIRDCAtMin) {
  Globals& g = sys.Globals;

  // Window light ratios, with the gains in force when the window's oldest samples were taken.
  windowLogRatio(WinRedACAtMax, WinRedACAtMin, WinRedDCAtMax, WinRedDCAtMin, RedGainHistory[0], true,
                 WindowRedLogRatio);
  windowLogRatio(WinIRMax, WinIRMin, WinIRDCAtMax, WinIRDCAtMin, IRGainHistory[0], false, WindowIRLogRatio);

  const bool settled = transWait == 0 && RedCNTLTimer == 0 && IRCNTLTimer == 0 && WindowRedLogRatio != 0 &&
                       WindowIRLogRatio != 0 && RailHoldCount >= 255 && PostSettleWait == 0;
  if (settled) {
    const dsp::ExtinctionCoefficients k{RedEHb, RedEHbO2, IREHb, IREHbO2};

    // Window SpO2, held within the band around the beat SpO2.
    if (auto spo2 = dsp::spo2FromRatio(WindowRedLogRatio / WindowIRLogRatio, k)) FFTNewSpO2 = *spo2;
    if (NewSpO2 == 0) {
      FFTNewSpO2 = 0;
    } else if (FFTNewSpO2 > NewSpO2 + kWindowSpO2Band) {
      FFTNewSpO2 = NewSpO2 + kWindowSpO2Band;
    } else if (FFTNewSpO2 < NewSpO2 - kWindowSpO2Band) {
      FFTNewSpO2 = NewSpO2 - kWindowSpO2Band;
    }

    // Developer readouts: the collar curve alone on both SpO2 values.
    const dsp::CalibrationRow& collar = dsp::calibrationRow(SensorType::SmallCollar);
    Text41.setText(vbrt::formatSingle(dsp::applyCurveOrLine(collar, NewSpO2)));
    Text42.setText(vbrt::formatSingle(dsp::applyCurveOrLine(collar, FFTNewSpO2)));

    // Motion floor: during motion neither SpO2 may fall below the last motion-free average.
    if (g.MotionDetected == 0) {
      MotionFloorSpO2 = blSpO2;
    } else if (g.MotionDetected == 1) {
      NewSpO2 = std::max(NewSpO2, MotionFloorSpO2);
      FFTNewSpO2 = std::max(FFTNewSpO2, MotionFloorSpO2);
    }

    // Averages. A beat SpO2 that stood unchanged over several windows counts once per run.
    shiftIn(WindowSpO2History, FFTNewSpO2);
    shiftIn(BeatSpO2History, NewSpO2);
    float beatSum = NewSpO2;
    int32_t beatCount = 1;
    for (size_t i = 1; i < BeatSpO2History.size(); ++i) {
      if (BeatSpO2History[i] != BeatSpO2History[i - 1]) {
        beatSum += BeatSpO2History[i];
        ++beatCount;
      }
    }
    if (WindowSpO2History[9] > 0) {
      const float windowSum = std::accumulate(WindowSpO2History.begin(), WindowSpO2History.end(), 0.0f);
      AveragedSpO2 = (beatSum + windowSum) / float(10 + beatCount);
      firstcalcSpO2 = true;
    } else {
      AveragedSpO2 = NewSpO2;
    }
    blSpO2 = AveragedSpO2;
    OLdCalAveragedSpO2 = dsp::oldCalibration(AveragedSpO2);
    Text27.setText(vbrt::formatSingle(OLdCalAveragedSpO2));

    // Calibration for the attached sensor; with none chosen the average stands as it is.
    if (auto sensor = g.SensorTypeFlags.attached()) {
      AveragedSpO2 = dsp::calibrateSpO2(AveragedSpO2, *sensor);
      Text28.setText(vbrt::formatSingle(AveragedSpO2));
    }

    // Pulse distention, judged against the mean of the accepted history.
    if (PostSettleWait == 0 && IRGainwait == 0 && distentionFollowsCode(bad_pulse)) {
      const float spo2 = NewSpO2 > 0 ? AveragedSpO2 : 70.0f;
      if (auto pd = dsp::pulseDistention(IRBeatLightRatio, spo2, IREHb, IREHbO2)) RawPulseDistention = *pd;
      RawPulseDistention = std::clamp(RawPulseDistention, 0.0f, dsp::kMaxPulseDistention);

      int32_t held = 1;
      for (size_t i = 1; i < PDHistory.size(); ++i)
        if (PDHistory[i] > 0) ++held;
      const float mean = std::accumulate(PDHistory.begin(), PDHistory.end(), 0.0f) / float(held);
      pulse_amp = mean;
      if (RawPulseDistention > 0.5f * mean && RawPulseDistention < 1.5f * mean) {
        shiftIn(PDHistory, RawPulseDistention);
        PulseDistentionRejectCount = 0;
      } else if (++PulseDistentionRejectCount >= 10) {
        pulse_amp = RawPulseDistention;
        PDHistory.fill(0);
        PDHistory[0] = RawPulseDistention;
        PulseDistentionRejectCount = 0;
      }
      if (pulse_amp < 0) pulse_amp = 0;
      if (pulse_amp > 0) firstcalcPD = true;
    }
  }

  // Lost-signal latch: set by a lost signal, released once both rates agree above 90.
  if (SignalErrorCode == 6 && !g.LostSignalLatch) {
    g.LostSignalLatch = true;
    RedPulse = 0;
    IRPulse = 0;
  }
  // The release is both channels' beats back and agreeing, so it counts as an accepted beat:
  // the latch restarts every rate history, so no beat under it can, and the beat countdown it
  // left run down would set the latch again at the next window for as long as the SpO2 holds.
  if (g.LostSignalLatch && RedPulse > 90 && IRPulse > 90 && double(RedPulse) < 1.2 * IRPulse &&
      double(RedPulse) > 0.8 * IRPulse) {
    g.LostSignalLatch = false;
    RedRateAgreed = IRRateAgreed = true;
  }

  // Heart rate: the red and infrared beat rates merged; awake measurements merge under the latch too.
  if (!g.LostSignalLatch || g.AwakeMode) {
    float merged;
    if (RedPulse == 0) {
      merged = IRPulse;
    } else if (IRPulse == 0) {
      merged = RedPulse;
    } else if (0.9 * IRPulse <= double(RedPulse) && double(RedPulse) <= 1.1 * IRPulse) {
      merged = (RedPulse + IRPulse) / 2;
      firstcalcHR = true;
    } else {
      merged = IRPulse;
    }
    averagePulse = float(vbrt::roundHalfEven(double(merged), 3));
  }
}

}  // namespace vantrel
