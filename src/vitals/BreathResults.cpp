// Breath rate and breath distention: each new value passes a consistency test against the
// previous one, then a ten-slot history that admits only values near its own average; the
// displayed result is that average, valid once the history is full.
#include <numeric>
#include <optional>

#include "shell/Form1.h"
#include "state/System.h"
#include "vitals/dsp/PulseDistention.h"

namespace vantrel {
namespace {

constexpr int32_t kRefusalsToEmpty = 10;
constexpr float kMaxBreathDistention = 1600;  // micrometres

// Within (lo, hi) times `reference`, both ends excluded, the products in single precision.
bool near(float value, float reference, double hi, double lo) {
  return float(double(value) * hi) > reference && float(double(value) * lo) < reference;
}

// 1 for slot 0 plus every later slot that holds a value.
float divisor(const std::array<float, 10>& history) {
  int32_t n = 1;
  for (size_t s = 1; s < history.size(); ++s)
    if (history[s] > 0) ++n;
  return float(n);
}

float historySum(const std::array<float, 10>& history) {
  return std::accumulate(history.begin(), history.end(), 0.0f);
}

// The accepted value joins the history when it lies within half to one and a half times the
// history's average; ten refusals in a row empty the history.
void admit(std::array<float, 10>& history, float average, float accepted, int32_t& misses) {
  if (near(average, accepted, 1.5, 0.5)) {
    for (size_t s = history.size() - 1; s > 0; --s) history[s] = history[s - 1];
    history[0] = accepted;
    misses = 0;
  } else if (++misses >= kRefusalsToEmpty) {
    history.fill(0);
    misses = 0;
  }
}

}  // namespace

void Form1::UpdateBreathRate(int32_t& interval) {
  if (averagePulse > 0 && interval > 0) {
    if (BreathRateMissCount <= 0) {
      CurrentBreathRate = float(1.0 / (double(interval) / 300.0 / 60.0));
      if (near(CurrentBreathRate, PreviousBreathRate, 1.1, 0.9)) AcceptedBreathRate = CurrentBreathRate;
      PreviousBreathRate = CurrentBreathRate;
    } else {
      // After a refusal the new interval goes in without the test.
      AcceptedBreathRate = PreviousBreathRate = float(18000.0 / double(interval));
    }
    const float d = divisor(BreathRateHistory);
    // Until five slots hold values, slot 0 follows the accepted rate.
    if (BreathRateHistory[4] == 0) BreathRateHistory[0] = AcceptedBreathRate;
    Goldenbreath = historySum(BreathRateHistory) / d;
    admit(BreathRateHistory, Goldenbreath, AcceptedBreathRate, BreathRateMissCount);
  }
  BreathRate = Goldenbreath;
  if (Goldenbreath > 25 && BreathRateHistory[9] > 0) firstcalcRR = true;
}

void Form1::UpdateBreathDistention(double& meanPeak, double& meanValley, float& peakLevel, float& valleyLevel,
                                   float& spo2) {
  if (meanPeak > meanValley) {
    // The DC level less half the swing over the DC level plus half the swing.
    const float dcLevel = (peakLevel + valleyLevel) / 2;
    const double middle = (meanPeak + meanValley) / 2;
    const auto top = float(double(dcLevel) + (meanPeak - middle));
    const auto bottom = float(double(dcLevel) + (meanValley - middle));
    // A swing that reaches below zero on the peak side gives no ratio at all.
    const float q = top > 0 ? bottom / top : 0.0f;
    // The breath's swing in blood path, by the same Beer-Lambert formula as the pulse's.
    const std::optional<float> D = dsp::pulseDistention(q, spo2 > 0 ? spo2 : 70.0f, IREHb, IREHbO2);
    if (BreathDistentionMissCount < 1) {
      if (D) CurrentBreathDistention = *D;
      if (near(CurrentBreathDistention, PreviousBreathDistention, 1.5, 0.5))
        AcceptedBreathDistention = CurrentBreathDistention;
      PreviousBreathDistention = CurrentBreathDistention;
    } else {
      if (D) AcceptedBreathDistention = *D;
      PreviousBreathDistention = AcceptedBreathDistention;
    }
    const float d = divisor(BreathDistentionHistory);
    // Until the history is full, slot 0 follows the accepted distention.
    if (BreathDistentionHistory[9] == 0) BreathDistentionHistory[0] = AcceptedBreathDistention;
    GoldenWOB = historySum(BreathDistentionHistory) / d;
    admit(BreathDistentionHistory, GoldenWOB, AcceptedBreathDistention, BreathDistentionMissCount);
  }
  WOB = GoldenWOB;
  if (peakLevel < 0 || valleyLevel < 0 || WOB < 0) WOB = 0;
  if (WOB > kMaxBreathDistention) WOB = kMaxBreathDistention;
  if (BreathDistentionHistory[9] > 0 && firstcalcSpO2) firstcalcBD = true;
}

}  // namespace vantrel
