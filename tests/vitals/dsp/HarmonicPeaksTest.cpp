// The harmonic analysis of the FFT heart rate: threshold peak scans, the spacing vote and the
// dominant-peak fallback, on spectra and tables made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "vitals/dsp/HarmonicPeaks.h"

namespace vantrel::dsp {
namespace {

using Spectrum = std::array<double, kCombinedBins>;

HarmonicPeakTable tableOf(std::initializer_list<std::array<float, 2>> binAndSpacing) {
  HarmonicPeakTable t;
  for (const auto& p : binAndSpacing) t.peaks[size_t(t.count++)] = {1.0f, p[0], p[1]};
  return t;
}

SpacingVote vote(HarmonicPeakTable t) {
  std::array<float, kSpacingPairSlots> pairs{};
  collectSpacingPairs(t, pairs);
  std::sort(pairs.begin(), pairs.end() - 1, std::greater<float>());
  return voteSpacing(pairs);
}

TEST(HarmonicPeaks, ScanFindsEachHarmonicOnceWithItsSpacing) {
  Spectrum s{};
  for (int k = 239; k <= 512; ++k) s[size_t(k)] = 0.001;  // floor: threshold 0.03
  for (int h : {5, 4, 3, 2, 1}) {
    const int b = 34 * h;
    s[size_t(b)] = 1.0;
    s[size_t(b - 1)] = s[size_t(b + 1)] = 0.5;
  }
  EXPECT_NEAR(peakThreshold(s, 1), 0.03f, 1e-6);
  HarmonicPeakTable t;
  std::array<float, kCombinedBins> line{}, marks{};
  scanHarmonicPeaks(s, 1, t, line, marks);
  // The scan ends at bin 35 (10.3 Hz): the fundamental at bin 34 lies below it.
  ASSERT_EQ(t.count, 4);
  const float bins[] = {170, 136, 102, 68};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(t.peaks[size_t(i)].bin, bins[i]);
    EXPECT_EQ(t.peaks[size_t(i)].magnitude, 1.0f);
    EXPECT_EQ(t.peaks[size_t(i)].spacing, i == 0 ? 0.0f : 34.0f);
    EXPECT_EQ(marks[size_t(bins[i])], 100.0f);
  }
  EXPECT_EQ(marks[34], 0.0f);
  // The first peak raises the threshold to 1 / 1.333 for the rest of the pass.
  EXPECT_NEAR(line[171], 0.03f, 1e-6);
  EXPECT_NEAR(line[35], 1.0f / 1.333f, 1e-6);
  EXPECT_EQ(line[34], 0.0f);

  // A second pass continues the table: its first spacing is the previous peak's bin.
  scanHarmonicPeaks(s, 1, t, line, marks);
  ASSERT_EQ(t.count, 8);
  EXPECT_EQ(t.peaks[4].spacing, 68.0f);
  EXPECT_EQ(t.peaks[5].spacing, 34.0f);
}

TEST(HarmonicPeaks, ScanStopsAtSixtyPeaks) {
  Spectrum s{};
  for (int k = 36; k <= 170; k += 3) s[size_t(k)] = 1.0;  // 45 peaks a pass
  HarmonicPeakTable t;
  std::array<float, kCombinedBins> line{}, marks{};
  scanHarmonicPeaks(s, 1, t, line, marks);
  EXPECT_EQ(t.count, 45);
  scanHarmonicPeaks(s, 1, t, line, marks);
  EXPECT_EQ(t.count, kMaxHarmonicPeaks);
}

TEST(HarmonicPeaks, SpacingVote) {
  struct {
    const char* name;
    HarmonicPeakTable table;
    int W, S;
    bool accepted;
  } cases[] = {
      {"five harmonics 34 apart", tableOf({{170, 0}, {136, 34}, {102, 34}, {68, 34}, {34, 34}}), 34, 12, true},
      {"near spacings vote together", tableOf({{171, 0}, {137, 34}, {102, 35}, {68, 34}, {35, 33}}), 34, 9, true},
      // A spacing whose fifth harmonic lies below the peak does not count.
      {"beyond the fifth harmonic", tableOf({{170, 0}, {160, 10}, {150, 10}, {140, 10}}), 0, 2, false},
      {"spacing below 5", tableOf({{40, 0}, {36, 4}, {32, 4}, {28, 4}}), 0, 2, false},
      {"three pairs of 5", tableOf({{20, 0}, {15, 5}, {10, 5}, {5, 5}}), 5, 6, false},
      {"two pairs score 4", tableOf({{150, 0}, {100, 50}, {50, 50}}), 50, 2, false},
      {"spacing 52", tableOf({{156, 0}, {104, 52}, {52, 52}, {0, 52}, {52, 52}}), 52, 12, false},
      // The three passes of a rat at 256 beats/min (14.56 bins): the short pass sees its
      // harmonics only on every fourth bin and the medium one on every second, so their
      // spacings come as 12 or 16 and 14 or 16. Their 16s pair across the passes, the long
      // pass's 15s count as near to them, and 16 and 15 both score 13: the larger wins, 281
      // beats/min. Bins worked by hand: 16 x 6, 15 x 1, 14 x 5, 44 x 1.
      {"256 per minute, short and medium grids outvote",
       tableOf({{144, 0}, {132, 12}, {116, 16}, {100, 16}, {88, 12}, {72, 16}, {60, 12}, {44, 16},
                {146, 44}, {132, 14}, {116, 16}, {102, 14}, {88, 14}, {72, 16}, {58, 14}, {44, 14},
                {146, 44}, {131, 15}, {117, 14}, {102, 15}, {87, 15}, {73, 14}, {58, 15}, {44, 14}}),
       16, 13, true},
      // The same subject a block later: the long pass's fifth harmonic at 73 lies 15 below 88,
      // one more 15 (16 x 9, 15 x 3, 14 x 7) and 15 wins with 22 over 16's 21.
      {"256 per minute, one more long-pass 15",
       tableOf({{144, 0}, {132, 12}, {116, 16}, {100, 16}, {88, 12}, {72, 16}, {60, 12}, {44, 16},
                {146, 44}, {132, 14}, {116, 16}, {102, 14}, {88, 14}, {72, 16}, {58, 14}, {44, 14},
                {146, 44}, {131, 15}, {117, 14}, {102, 15}, {88, 15}, {73, 15}, {58, 15}, {44, 14}}),
       15, 22, true},
      // 328 beats/min (18.66 bins): the short pass's 20s (20 x 12, 19 x 4, 18 x 6) give 20 bins,
      // 351.6 beats/min, 28 against 19's 26.
      {"328 per minute, short grid's 20s",
       tableOf({{168, 0}, {148, 20}, {132, 16}, {112, 20}, {92, 20}, {76, 16}, {56, 20},
                {168, 56}, {150, 18}, {130, 20}, {112, 18}, {94, 18}, {74, 20}, {56, 18},
                {168, 56}, {149, 19}, {131, 18}, {112, 19}, {93, 19}, {75, 18}, {56, 19}, {37, 19}}),
       20, 28, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SpacingVote v = vote(c.table);
    EXPECT_EQ(v.W, c.W);
    EXPECT_EQ(v.S, c.S);
    EXPECT_EQ(spacingVoteAccepted(v), c.accepted);
  }
}

TEST(HarmonicPeaks, DominantPeakFallback) {
  Spectrum s{};
  s[20] = 1.0;
  s[19] = s[21] = 0.6;
  DominantPeak d = dominantPeak(s);
  EXPECT_EQ(d.B, 20);
  EXPECT_EQ(d.count, 52);
  EXPECT_TRUE(d.accepted);

  s[40] = 0.5;  // one more bin at half the peak
  d = dominantPeak(s);
  EXPECT_EQ(d.count, 51);
  EXPECT_FALSE(d.accepted);

  Spectrum equal{};
  equal[10] = equal[30] = 1.0;  // the lowest of equal maxima
  EXPECT_EQ(dominantPeak(equal).B, 10);
  EXPECT_EQ(dominantPeak(Spectrum{}).B, 0);
  EXPECT_FALSE(dominantPeak(Spectrum{}).accepted);
}

}  // namespace
}  // namespace vantrel::dsp
