// The breath detector: adaptive thresholds over the breath series, a three-state walk that
// times each breath cycle by its peak-to-peak and valley-to-valley intervals, and, in a clean
// window, the swing of the distention series at its strongest extrema.
#include <algorithm>
#include <string_view>

#include "platform/vbrt/Round.h"
#include "shell/Form1.h"
#include "state/System.h"
#include "vitals/dsp/BreathExtrema.h"

namespace vantrel {
namespace {

constexpr std::string_view kPeak = "Peak";
constexpr std::string_view kValley = "Valley";
constexpr int32_t kRailClear = 255;
constexpr int32_t kHoldAfterRail = 4100;
constexpr int32_t kUpperInterval = 900;  // 18000 / 20 per minute
constexpr int32_t kSettledPositions = 2000;

// An interval from the previous extremum Q to the current one P, wrapping across the window.
void interval(int32_t P, int32_t Q, int32_t i, int32_t N, int32_t& out) {
  if (P > Q && i != P)
    out = P - Q;
  else if (P < Q)
    out = N + 1 + P - Q;
}

}  // namespace

void Form1::PeakAndValleyDetection(std::span<const double> BreathSignal, std::span<const double> WOBSignal,
                                   std::span<const double> extradisplay) {
  (void)extradisplay;
  if (!BreathWindowReady) return;
  // The series come from the spectrum stage, sized as its side data are.
  if (BreathSignal.size() != BreathWork.SideDC.size() || WOBSignal.size() != BreathSignal.size()) return;
  const Globals& g = sys.Globals;
  BreathPathWork& w = BreathWork;
  const int32_t N = int32_t(BreathSignal.size()) - 2;
  // The side data as the spectrum stage aligned them with the series, not the hub's side
  // window as it stands: that holds samples up to 1022 positions (3.4 s) newer.
  const auto& dc = w.SideDC;
  const auto& railFree = w.SideRailFree;

  // 1. The window mean and the rail test.
  float sum = 0;
  bool disturbed = false;
  for (int32_t i = 0; i <= N; ++i) {
    sum = float(double(sum) + BreathSignal[size_t(i)]);
    if (railFree[size_t(i)] < float(kRailClear)) disturbed = true;
  }
  const float mean = sum / float(N + 1);

  // 2-3. Thresholds: one segment anesthetized, three awake, each from its own extremes.
  auto segment = [&](int32_t from, int32_t to) {
    float hi = 0;
    float lo = 0;
    for (int32_t i = from; i <= to; ++i) {
      const auto x = float(BreathSignal[size_t(i)]);
      hi = std::max(hi, x);
      lo = std::min(lo, x);
    }
    const auto peak = float(0.4 * double(hi + mean));
    const auto valley = float(0.4 * double(lo + mean));
    for (int32_t i = from; i <= to; ++i) {
      w.PeakThreshold[size_t(i)] = peak;
      w.ValleyThreshold[size_t(i)] = valley;
    }
  };
  if (!g.AwakeMode) {
    segment(0, N);
  } else {
    const auto R1 = int32_t(vbrt::roundHalfEven(double(N) / 3.0));
    const auto R2 = int32_t(vbrt::roundHalfEven(double(N) / 3.0 * 2.0));
    segment(0, R1);
    segment(R1 + 1, R2);
    segment(R2 + 1, N);
  }

  // 4-5. The walk over the window, with a cycle evaluation at each exit from a valley run.
  int32_t accepted = 0;
  const float lowerInterval = 18000.0f / g.MaxBreathRate;
  auto inBounds = [&](int32_t v) { return float(v) >= lowerInterval && v <= kUpperInterval; };
  // The detector's state as a code through the walk, its text written only when it changes.
  enum class Phase { Other, Peak, Valley, Between };
  Phase phase = BreathDetectorState == kPeak                 ? Phase::Peak
                : BreathDetectorState == kValley             ? Phase::Valley
                : BreathDetectorState == kBetweenThresholds ? Phase::Between
                                                             : Phase::Other;
  auto enter = [&](Phase p, std::string_view text) {
    if (phase == p) return;
    phase = p;
    BreathDetectorState = text;
  };
  for (int32_t i = 0; i <= N; ++i) {
    const auto x = float(BreathSignal[size_t(i)]);
    if (railFree[size_t(i)] < float(kRailClear)) {
      BreathPeakLevel = BreathValleyLevel = 0;
      BreathPeakIndex = BreathValleyIndex = 0;
      LastBreathPeakIndex = LastBreathValleyIndex = 0;
      BreathPeakInterval = BreathValleyInterval = 0;
    } else if (x > w.PeakThreshold[size_t(i)]) {
      enter(Phase::Peak, kPeak);
      if (x >= BreathPeakLevel) {
        BreathPeakLevel = float(vbrt::roundHalfEven(double(x), 3));
        BreathPeakIndex = i;
      }
    } else if (x < w.ValleyThreshold[size_t(i)]) {
      enter(Phase::Valley, kValley);
      if (x <= BreathValleyLevel) {
        BreathValleyLevel = float(vbrt::roundHalfEven(double(x), 3));
        BreathValleyIndex = i;
      }
    } else {
      if (phase == Phase::Peak) {
        interval(BreathPeakIndex, LastBreathPeakIndex, i, N, BreathPeakInterval);
        LastBreathPeakIndex = BreathPeakIndex;
      } else if (phase == Phase::Valley) {
        interval(BreathValleyIndex, LastBreathValleyIndex, i, N, BreathValleyInterval);
        LastBreathValleyIndex = BreathValleyIndex;
        if (inBounds(BreathPeakInterval) && inBounds(BreathValleyInterval)) {
          BreathIntervalMismatch =
              BreathPeakInterval == BreathValleyInterval
                  ? 0.0f
                  : float(double(BreathPeakInterval - BreathValleyInterval) / double(BreathPeakInterval));
        } else {
          BreathIntervalMismatch = 10;
        }
        if (BreathIntervalMismatch > -0.5f && BreathIntervalMismatch < 0.5f) {
          ++accepted;
          if (firstcalcSpO2) UpdateBreathRate(BreathValleyInterval);
        }
        BreathPeakIndex = BreathValleyIndex = 0;
        BreathPeakLevel = BreathValleyLevel = 0;
        BreathPeakInterval = BreathValleyInterval = 0;
      }
      enter(Phase::Between, kBetweenThresholds);
    }
    if (disturbed) BreathDistentionHold = kHoldAfterRail;
    if (BreathDistentionHold >= 1) --BreathDistentionHold;
    if (BreathRate > 25 && waitforcalc <= kSettledPositions) ++waitforcalc;
  }

  // 6. The distention only from a clean, settled window with at least one good cycle.
  const bool codeAllows = bad_pulse == 0 || bad_pulse == 4;
  if (!codeAllows || !(BreathRate > 25) || accepted < 1 || BreathDistentionHold > 0 ||
      waitforcalc < kSettledPositions)
    return;

  // 7-10. The strongest extrema of the distention series, at least a third of a breath apart.
  const dsp::ExtremumCounts found = dsp::fillExtremumTables(WOBSignal, dc, N, w.PeakTable, w.ValleyTable);
  const auto spacing = int32_t(vbrt::roundHalfEven(60.0 / double(BreathRate) * 300.0 * 0.33));
  dsp::pruneExtrema(w.PeakTable, N, spacing, true);
  dsp::pruneExtrema(w.ValleyTable, N, spacing, false);
  SortX1.setOrder(outside::SortX::kDescending);
  dsp::sortExtremumTable(SortX1, w.PeakTable, N, found.peaks);
  SortX1.setOrder(outside::SortX::kAscending);
  dsp::sortExtremumTable(SortX1, w.ValleyTable, N, found.valleys);

  // 11-12. Means over as many rows as cycles were accepted.
  double peakSum = 0;
  double valleySum = 0;
  float peakLevelSum = 0;
  float valleyLevelSum = 0;
  for (int32_t r = 0; r < accepted && r <= N; ++r) {
    const auto row = size_t(r) * dsp::kExtremumColumns;
    peakSum += w.PeakTable[row];
    valleySum += w.ValleyTable[row];
    peakLevelSum = float(double(peakLevelSum) + w.PeakTable[row + 2]);
    valleyLevelSum = float(double(valleyLevelSum) + w.ValleyTable[row + 2]);
  }
  double meanPeak = peakSum / accepted;
  double meanValley = valleySum / accepted;
  float peakLevel = peakLevelSum / float(accepted);
  float valleyLevel = valleyLevelSum / float(accepted);
  float spo2 = AveragedSpO2;
  UpdateBreathDistention(meanPeak, meanValley, peakLevel, valleyLevel, spo2);
}

}  // namespace vantrel
