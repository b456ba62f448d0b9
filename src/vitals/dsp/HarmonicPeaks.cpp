/*
 * Estimates a fundamental, in bins, from the regular spacing of harmonic peaks. Passes of
 * scanHarmonicPeaks append to one table, then collectSpacingPairs filters it in place, so it
 * belongs after the last pass. Its pairs must be sorted in descending order before voteSpacing,
 * whose result spacingVoteAccepted judges. dominantPeak reads the spectrum directly and needs none
 * of these steps.
 */
#include "vitals/dsp/HarmonicPeaks.h"

#include <cmath>

#include "platform/vbrt/Round.h"

namespace vantrel::dsp {

float peakThreshold(std::span<const double> combined, int32_t s) {
  float sum = 0;
  // Rounding to float after each addition is part of the result; a double accumulator could shift
  // the threshold slightly.
  for (int32_t k = 239; k <= 512; ++k) sum = float(double(sum) + combined[size_t(k)]);
  return sum / 274.0f * 30.0f * float(s);
}

void scanHarmonicPeaks(std::span<const double> combined, int32_t s, HarmonicPeakTable& table,
                       std::span<float> thresholdLine, std::span<float> marks) {
  float threshold = peakThreshold(combined, s);
  float candidateMagnitude = 0;
  int32_t candidateBin = 0;
  auto C = [&](int32_t k) { return combined[size_t(k)]; };
  for (int32_t k = kPeakScanTop; k >= kPeakScanBottom; --k) {
    thresholdLine[size_t(k)] = threshold;
    if (table.count >= kMaxHarmonicPeaks) continue;
    // With a step of 1, two equal top bins give one candidate, the upper, because only the lower
    // side admits equality.
    if (C(k) > threshold && C(k) >= C(k - s) && C(k + s) < C(k) && C(k) > candidateMagnitude) {
      candidateMagnitude = float(C(k));
      candidateBin = k;
      // The threshold only rises within a pass: a candidate of 120 over a threshold of 60 lifts it
      // to about 90, hiding weaker peaks further down.
      if (double(candidateMagnitude) > 1.333 * threshold) threshold = float(candidateMagnitude / 1.333);
    }
    // Going down in frequency, the spectrum has just fallen below the threshold.
    if (C(k + s) > threshold && C(k) <= threshold) {
      HarmonicPeak& p = table.peaks[size_t(table.count)];
      p.magnitude = candidateMagnitude;
      p.bin = float(candidateBin);
      if (table.count > 0) {
        const float previous = table.peaks[size_t(table.count - 1)].bin;
        const float spacing = previous - p.bin;
        // The first peak of a later pass lies above the last one of the pass before.
        p.spacing = spacing < 0 ? previous : spacing;
      }
      ++table.count;
      marks[size_t(candidateBin)] = 100.0f;
      candidateMagnitude = 0;
      candidateBin = 0;
    }
  }
}

int32_t collectSpacingPairs(HarmonicPeakTable& table, std::span<float> pairs) {
  for (float& p : pairs) p = 0;
  for (int32_t i = 0; i < table.count; ++i) {
    HarmonicPeak& p = table.peaks[size_t(i)];
    if (p.spacing < 5) p.spacing = 0;
    // At bin 150 a spacing of 25 is dropped (125 < 150) and one of 30 stays.
    if (p.spacing * 5 < p.bin) p.spacing = 0;
  }
  int32_t n = 0;
  for (int32_t m = 0; m < table.count; ++m) {
    const float sm = table.peaks[size_t(m)].spacing;
    if (!(sm > 0)) continue;
    for (int32_t j = m + 1; j < table.count; ++j) {
      const float sj = table.peaks[size_t(j)].spacing;
      // Spacings are whole numbers held in floats, so exact comparison works. Sixty peaks make at
      // most 1770 pairs, which fit the 1802 slots.
      if (sj == sm || sj == sm + 1 || sj == sm - 1) pairs[size_t(n++)] = sm;
    }
  }
  return n;
}

SpacingVote voteSpacing(std::span<const float> sortedPairs) {
  int32_t positive = 0;
  for (float v : sortedPairs)
    if (v > 0) ++positive;
  const int32_t last = positive > 0 ? positive - 1 : 0;
  SpacingVote best;
  for (int32_t i = 0; i <= last; ++i) {
    const float vi = sortedPairs[size_t(i)];
    int32_t equal = 0, near = 0;
    for (int32_t j = 0; j <= last; ++j) {
      const float vj = sortedPairs[size_t(j)];
      if (vj == vi) ++equal;
      if (std::fabs(vj - vi) <= 1.0f) ++near;
    }
    // Equal entries count twice, near ones once. Three peaks spaced 20 apart give three pairs of
    // 20 and score 6, just enough for acceptance.
    const int32_t score = equal + near;
    if (score > best.S) {
      best.S = score;
      best.W = int32_t(vbrt::roundHalfEven(vi));
    }
  }
  return best;
}

bool spacingVoteAccepted(const SpacingVote& v) { return v.S > 5 && v.W > 5 && v.W < 52; }

DominantPeak dominantPeak(std::span<const double> combined) {
  DominantPeak out;
  double maximum = 0;
  for (int32_t k = 5; k <= 52; ++k) {
    if (combined[size_t(k)] > maximum) {
      maximum = combined[size_t(k)];
      out.B = k;
    }
  }
  out.count = 5;
  for (int32_t k = 5; k <= 52; ++k)
    if (combined[size_t(k)] * 2 < maximum) ++out.count;
  // The maximum never counts itself, so 47 other bins below half give 5 + 47 = 52. Strong
  // neighbours, missed by the loop, are added back as part of the same peak. Without a positive
  // bin B stays 0 and this step is skipped.
  if (out.B > 0) {
    if (combined[size_t(out.B + 1)] * 2 >= maximum) ++out.count;
    if (combined[size_t(out.B - 1)] * 2 >= maximum && out.B > 5) ++out.count;
  }
  out.accepted = out.count >= 52;
  return out;
}

}  // namespace vantrel::dsp
