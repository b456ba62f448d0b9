#pragma once
// The harmonic analysis of the FFT heart rate over a spectrum on the long grid (bins 0 to 512,
// 300 / 1024 Hz apart): threshold peak scans from 50 Hz down to 10 Hz, the vote on the most
// frequent spacing between harmonic peaks, and the dominant-peak fallback.
#include <array>
#include <cstdint>
#include <span>

namespace vantrel::dsp {

inline constexpr int32_t kCombinedBins = 513;
inline constexpr int32_t kHarmonicSlots = 61;
inline constexpr int32_t kMaxHarmonicPeaks = 60;
inline constexpr int32_t kSpacingPairSlots = 1802;
inline constexpr int32_t kPeakScanTop = 171;     // 50.1 Hz
inline constexpr int32_t kPeakScanBottom = 35;   // 10.3 Hz

struct HarmonicPeak {
  float magnitude = 0;
  float bin = 0;
  float spacing = 0;  // bins to the previous peak of the table
};

struct HarmonicPeakTable {
  std::array<HarmonicPeak, kHarmonicSlots> peaks{};
  int32_t count = 0;
  void clear() { *this = HarmonicPeakTable{}; }
};

// The starting threshold of a pass with bin step s: 30 s times the mean over bins 239 to 512
// (70 to 150 Hz), summed in single precision.
float peakThreshold(std::span<const double> combined, int32_t s);

// One pass over `combined` with bin step s, appending its peaks to `table` (at most 60 in
// all). `thresholdLine` gets the threshold in force at each scanned bin and `marks` 100 at
// each recorded peak's bin (both 513 long, other entries untouched).
void scanHarmonicPeaks(std::span<const double> combined, int32_t s, HarmonicPeakTable& table,
                       std::span<float> thresholdLine, std::span<float> marks);

// Drops implausible spacings from the table (below 5 bins, or more than five harmonics below
// the peak) and writes into `pairs` (1802 entries, zeroed first) the spacing of every pair
// of peaks whose spacings agree within one bin. Returns the number of pairs written.
int32_t collectSpacingPairs(HarmonicPeakTable& table, std::span<float> pairs);

struct SpacingVote {
  int32_t W = 0;  // winning spacing, bins
  int32_t S = 0;  // its score
};
// The vote over pairs sorted in descending order: each entry scores the entries equal to it
// plus those within one bin; the first strictly best wins, so ties go to the larger spacing.
SpacingVote voteSpacing(std::span<const float> sortedPairs);
// The vote is taken when it is clear and the spacing lies in 6 to 51 bins.
bool spacingVoteAccepted(const SpacingVote& v);

struct DominantPeak {
  int32_t B = 0;          // the largest bin of 5 to 52 (the lowest of equal maxima)
  int32_t count = 0;      // 5 + bins below half the maximum + its strong neighbours
  bool accepted = false;  // no other bin reaches half the maximum
};
DominantPeak dominantPeak(std::span<const double> combined);

// Heart rate and beat window from a fundamental in bins of the long grid.
inline constexpr float binsToHz(int32_t bins) { return float(bins) * 300.0f / 1024.0f; }

}  // namespace vantrel::dsp
