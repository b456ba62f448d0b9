// Per-beat routines: the rate check of each channel, the light ratios of a beat, the shape of
// the infrared beat, and the per-beat SpO2 with its jump hold.
#include "platform/vbrt/NumberFormat.h"
#include "platform/vbrt/Round.h"
#include "shell/Form1.h"
#include "state/System.h"
#include "vitals/dsp/BeatFormulas.h"
#include "vitals/dsp/SpO2Formula.h"

namespace vantrel {

namespace {

// Reload value of the jump countdown, in samples; nothing in this group of routines counts it
// down.
constexpr int32_t kJumpHoldSamples = 900;
// In SpO2 points, to either side of the previous beat's value; a change of exactly 7 is no jump.
constexpr float kJumpPoints = 7.0f;

// Refs into a five-entry history passed entry by entry.
struct HistoryRefs {
  // Entry 0 is the caller's h1 and entry 4 its h5; the pointers serve only for the duration of one
  // call.
  float *h[5];
};

// Shared by the red and infrared checks, which differ only in the agreement flag they pass. The
// five separate history values are gathered into an array for the check and then written back,
// since changes to the copy would otherwise be lost.
void runRateCheck(int32_t period, float& rate, float& newRate, HistoryRefs refs, int16_t& misses, bool lostSignal,
                  bool& agreed) {
  std::array<float, 5> history{*refs.h[0], *refs.h[1], *refs.h[2], *refs.h[3], *refs.h[4]};
  dsp::checkBeatRate(period, lostSignal, {rate, newRate, history, misses, agreed});
  for (size_t k = 0; k < 5; ++k) *refs.h[k] = history[k];
}

}  // namespace

void Form1::CheckRedBeatRate(int32_t& period, float& rate, float& newRate, float& h1, float& h2, float& h3,
                             float& h4, float& h5, int16_t& misses) {
  runRateCheck(period, rate, newRate, {{&h1, &h2, &h3, &h4, &h5}}, misses, sys.Globals.LostSignalLatch,
               RedRateAgreed);
}

void Form1::CheckIRBeatRate(int32_t& period, float& rate, float& newRate, float& h1, float& h2, float& h3,
                            float& h4, float& h5, int16_t& misses) {
  runRateCheck(period, rate, newRate, {{&h1, &h2, &h3, &h4, &h5}}, misses, sys.Globals.LostSignalLatch,
               IRRateAgreed);
}

// When no logarithmic ratio can be formed, all three ratios keep their earlier values, yet the
// readouts are still refreshed, so Text24 then shows the ratio of an earlier beat.
void Form1::CalcRedBeatRatios(float& peak, float& valley, float& peakDC, float& valleyDC, float& ratio1,
                              float& ratio2, float& ratio3) {
  const float gain = RedGainHistory[0];
  const float dcMean = (peakDC + valleyDC) / 2.0f;
  // A gain of 0 or below gives no intensities, and so no ratio, on either channel.
  dsp::Intensities in;
  if (dcMean + gain != 0) {
    if (auto formed = dsp::beatIntensities(peak, valley, peakDC, valleyDC, gain)) in = *formed;
  }
  const float quotient = dsp::lightQuotient(in);
  if (auto r = dsp::logLightRatio(quotient)) {
    ratio1 = *r;
    ratio2 = quotient;
    // The swing with the gain divided out, relative to the mean DC level: a peak of 1.2 and a
    // valley of -0.8 at gain 4 and mean 2.5 give 2 / 4 / 2.5 = 0.2. Without a positive mean,
    // ratio3 alone stays as it was.
    if (dcMean > 0) ratio3 = (peak - valley) / gain / dcMean;
  }
  Text16.setText(vbrt::formatSingle(peak));
  Text17.setText(vbrt::formatSingle(valley));
  Text20.setText(vbrt::formatSingle(in.imax));
  Text21.setText(vbrt::formatSingle(in.imin));
  Text24.setText(vbrt::formatSingle(ratio1));
  NumericText9.setValue(gain);
  CBarMeter1.setValue(dcMean);
}

void Form1::CalcIRBeatRatios(float& peak, float& valley, float& peakDC, float& valleyDC, float& ratio1,
                             float& ratio2, float& ratio3) {
  const float gain = IRGainHistory[0];
  const float dcMean = (peakDC + valleyDC) / 2.0f;
  dsp::Intensities in;
  if (auto formed = dsp::beatIntensities(peak, valley, peakDC, valleyDC, gain)) in = *formed;
  const float quotient = dsp::lightQuotient(in);
  // Stored before the logarithm is tried, so it follows every beat, even one that leaves the three
  // ratios unchanged.
  IRBeatLightRatio = quotient;
  if (auto r = dsp::logLightRatio(quotient)) {
    ratio1 = *r;
    ratio2 = quotient;
    if (dcMean > 0) ratio3 = (peak - valley) / gain / dcMean;
  }
  Text18.setText(vbrt::formatSingle(peak));
  Text19.setText(vbrt::formatSingle(valley));
  Text22.setText(vbrt::formatSingle(in.imax));
  Text23.setText(vbrt::formatSingle(in.imin));
  Text25.setText(vbrt::formatSingle(ratio1));
  NumericText10.setValue(gain);
  CBarMeter2.setValue(dcMean);
}

void Form1::IERatioError(int32_t& mintomin, int32_t& maxlocation, int32_t& minlocation,
                         std::array<float, 4>& SlopeArrayPoints) {
  // A beat counts only if its maximum comes before its minimum and its length is positive;
  // otherwise history and mean stay untouched. A maximum at 40, a minimum at 115 and a length of
  // 250 add 75 / 250 = 0.3 as the newest entry, in slot 2. The mean reads 0 as long as the oldest
  // slot is 0.
  if (maxlocation < minlocation && mintomin > 0) {
    IERatioHistory[0] = IERatioHistory[1];
    IERatioHistory[1] = IERatioHistory[2];
    IERatioHistory[2] = float(double(minlocation - maxlocation) / double(mintomin));
    MeanIERatio = IERatioHistory[0] > 0 ? (IERatioHistory[0] + IERatioHistory[1] + IERatioHistory[2]) / 3.0f : 0.0f;
  }
  // Evaluated on every call, also when the timing above was refused. Points 0 and 1 span the rise,
  // 2 and 3 the fall, and a pair running the wrong way counts as 0. Points 2, 8, 9, 6 give a rise
  // of 2 and a fall of 1, which sets the flag; equal slopes clear it.
  const auto& p = SlopeArrayPoints;
  const float rise = p[1] > p[0] ? (p[1] - p[0]) / 3.0f : 0.0f;
  const float fall = p[3] < p[2] ? (p[2] - p[3]) / 3.0f : 0.0f;
  IERatioFlag = rise > fall;  // the beat rose more steeply than it fell
}

// Only the first ratio of each channel enters the result; the other four are accepted and ignored.
void Form1::CalcSpO2FromRatios(float& red1, float& ir1, float& /*red2*/, float& /*ir2*/, float& /*red3*/,
                               float& /*ir3*/, float& spo2) {
  if (ir1 == 0) return;
  const float r = red1 / ir1;
  const auto value = dsp::spo2FromRatio(r, {RedEHb, RedEHbO2, IREHb, IREHbO2});
  // A beat whose SpO2 cannot be formed leaves every result as it was.
  if (!value) return;
  spo2 = *value;
  // Rounding to one decimal is for the caption only; the jump test below uses the unrounded value.
  Label12.setCaption(vbrt::formatDouble(vbrt::roundHalfEven(spo2, 1)));
  Text26.setText(vbrt::formatSingle(r));

  Globals& g = sys.Globals;
  // With a last value of 89, a beat at 97 lies above 96 and starts the hold, while one at 96 does
  // not. Another jump during a hold restarts the full count.
  if (spo2 < g.LastSpO2 - kJumpPoints || spo2 > g.LastSpO2 + kJumpPoints) {
    g.SpO2JumpCountdown = kJumpHoldSamples;
    g.SpO2JumpHold = true;
  }
  // Tested after the reload above, so a fresh jump cannot be released on its own beat. The release
  // also waits for a beat with a valid SpO2, because the early returns skip it.
  if (g.SpO2JumpCountdown == 0) g.SpO2JumpHold = false;
  // Updated even after a jump, so the next beat is compared with the new level and a steady new
  // value does not prolong the hold.
  g.LastSpO2 = spo2;
}

}  // namespace vantrel
