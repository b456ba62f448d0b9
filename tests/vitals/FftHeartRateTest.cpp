// The FFT heart rate: a harmonic pulse through the whole handler, the decision on peak tables
// made here (vote, fallback, skipped votes, the awake countdown, the end of a stale hold), the
// golden heart rate and its hold, and the motion filter's reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "monitor/Form12.h"
#include "monitor/Form16.h"
#include "monitor/Form17.h"
#include "monitor/Form3.h"
#include "platform/vbrt/NumberFormat.h"
#include "VitalsRig.h"

namespace vantrel {
namespace {

using test::VitalsRig;

constexpr double kBinHz = 300.0 / 1024.0;

// The hub's window: 1024 samples of a pulse whose harmonics lie `spacing` bins apart.
std::vector<float> harmonicWindow(double spacing) {
  std::vector<float> w(1025, 0.0f);
  const double f = spacing * kBinHz / 300.0;
  for (int n = 0; n < 1024; ++n) {
    double v = 0;
    for (int h = 1; h <= 5; ++h) v += std::sin(2 * test::kPi * f * h * n + 0.3 * h) / h;
    w[size_t(n)] = float(0.5 * v);
  }
  return w;
}

TEST(FftHeartRate, HarmonicsThirtyFourBinsApartGiveTheRateAndItsBeatWindow) {
  VitalsRig r;
  r.h.act([&] { r.f1.User2.deliver("InputX", core::Value(harmonicWindow(34))); });
  EXPECT_NEAR(r.f1.FFTHR, 597.66, 0.01);
  EXPECT_TRUE(r.g.FFTHRValid);
  EXPECT_NEAR(r.f1.BeatWindowLength, 36.14, 0.01);
  EXPECT_EQ(r.h.sys.Form12.Text1.text(), "34");
  EXPECT_EQ(r.h.sys.Form12.Text2.text(), "True");
  // The first rate enters the golden history; no hold without a per-beat SpO2.
  EXPECT_NEAR(r.g.GoldenHRHistory[9], 597.66, 0.01);
  EXPECT_FALSE(r.g.GoldenHRHeld);
  // The developer windows: the windowed window, each pass's spectrum and the peak tables.
  EXPECT_EQ(r.h.sys.Form17.CScope1.pointCount(), 1025);
  for (auto* s : {&r.h.sys.Form16.CScope1, &r.h.sys.Form16.CScope2, &r.h.sys.Form16.CScope3}) {
    EXPECT_EQ(s->traceCount(), 3);
    EXPECT_EQ(s->pointCount(), 513);
  }
  const auto& table = r.f1.HeartRateFft.HarmonicPeaks;
  ASSERT_GE(table.count, 3);
  for (auto* grid : {&r.h.sys.Form16.Grid1, &r.h.sys.Form3.Grid1}) {
    ASSERT_EQ(grid->rows(), 61);
    for (int i = 0; i < 61; ++i) {
      EXPECT_EQ(grid->cell(i, 0), vbrt::formatSingle(table.peaks[size_t(i)].magnitude));
      EXPECT_EQ(grid->cell(i, 1), vbrt::formatSingle(table.peaks[size_t(i)].bin));
      EXPECT_EQ(grid->cell(i, 2), vbrt::formatSingle(table.peaks[size_t(i)].spacing));
    }
  }
}

// The peak grids follow every window, including cells whose number stays and a cell that
// something else overwrote in between.
TEST(FftHeartRate, PeakGridsShowEachNewTable) {
  VitalsRig r;
  auto expectGridsShowTable = [&] {
    const auto& table = r.f1.HeartRateFft.HarmonicPeaks;
    for (auto* grid : {&r.h.sys.Form16.Grid1, &r.h.sys.Form3.Grid1}) {
      for (int i = 0; i < 61; ++i) {
        ASSERT_EQ(grid->cell(i, 0), vbrt::formatSingle(table.peaks[size_t(i)].magnitude)) << i;
        ASSERT_EQ(grid->cell(i, 1), vbrt::formatSingle(table.peaks[size_t(i)].bin)) << i;
        ASSERT_EQ(grid->cell(i, 2), vbrt::formatSingle(table.peaks[size_t(i)].spacing)) << i;
      }
    }
  };
  for (double spacing : {34.0, 34.0, 21.0, 34.0}) {
    SCOPED_TRACE(spacing);
    r.h.sys.Form3.Grid1.setCell(0, 1, "stale");
    r.h.act([&] { r.f1.User2.deliver("InputX", core::Value(harmonicWindow(spacing))); });
    ASSERT_GE(r.f1.HeartRateFft.HarmonicPeaks.count, 3);
    expectGridsShowTable();
  }
}

// The decision on a table of peaks (bin, spacing) with a long-pass spectrum.
struct Decision {
  VitalsRig r;
  void peaks(std::initializer_list<std::array<float, 2>> binAndSpacing) {
    auto& t = r.f1.HeartRateFft.HarmonicPeaks;
    t.clear();
    for (const auto& p : binAndSpacing) t.peaks[size_t(t.count++)] = {1.0f, p[0], p[1]};
  }
  void manyPeaks(int n) {
    auto& t = r.f1.HeartRateFft.HarmonicPeaks;
    t.clear();
    for (int i = 0; i < n; ++i) t.peaks[size_t(t.count++)] = {1.0f, float(170 - i), i == 0 ? 0.0f : 1.0f};
  }
  // A long-pass spectrum with one dominant bin and its neighbours.
  void dominant(int bin) {
    auto& s = r.f1.HeartRateFft.CombinedSpectrum;
    s.fill(0);
    s[size_t(bin)] = 1.0;
    s[size_t(bin - 1)] = s[size_t(bin + 1)] = 0.6;
  }
  void decide() {
    r.g.FFTHRValid = false;
    r.h.act([&] { r.f1.FftHeartRateDecision(); });
  }
};

TEST(FftHeartRate, VoteAndFallback) {
  struct {
    const char* name;
    int peakCount;  // 0: the five harmonics of `spacing`; else that many peaks one bin apart
    float spacing;
    int dominantBin;  // 0: no dominant peak
    float fftHR;
    bool valid;
    const char* shownW;  // "" when the vote is skipped
  } cases[] = {
      {"spacing 34", 0, 34, 0, 597.65625f, true, "34"},
      {"spacing 34 wins over a dominant peak", 0, 34, 20, 597.65625f, true, "34"},
      {"spacing 6 is a rate but not a valid one", 0, 6, 0, 105.46875f, false, "6"},
      {"spacing 6, then the dominant peak", 0, 6, 20, 351.5625f, false, "6"},
      {"spacing 52 is rejected", 0, 52, 20, 351.5625f, false, "52"},
      {"two peaks skip the vote", 2, 0, 20, 351.5625f, false, ""},
      {"sixty peaks skip the vote", 60, 0, 20, 351.5625f, false, ""},
      {"nothing found keeps the rate", 2, 0, 0, 444, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Decision d;
    if (c.peakCount == 0) {
      const float s = c.spacing;
      d.peaks({{5 * s, 0}, {4 * s, s}, {3 * s, s}, {2 * s, s}, {s, s}});
    } else {
      d.manyPeaks(c.peakCount);
    }
    if (c.dominantBin > 0) d.dominant(c.dominantBin);
    d.r.f1.FFTHR = 444;
    d.r.h.sys.Form12.Text1.setText("");
    d.decide();
    EXPECT_FLOAT_EQ(d.r.f1.FFTHR, c.fftHR);
    EXPECT_EQ(d.r.g.FFTHRValid, c.valid);
    EXPECT_EQ(d.r.h.sys.Form12.Text1.text(), c.shownW);
    EXPECT_EQ(d.r.h.sys.Form12.Text2.text(), c.valid ? "True" : "False");
    if (c.fftHR != 444) {
      EXPECT_NEAR(d.r.f1.BeatWindowLength, 21600.0 / c.fftHR, 1e-3);
    }
    // Only a vote offers its rate to the golden history.
    EXPECT_EQ(d.r.g.GoldenHRHistory[9] > 0, std::string(c.shownW) == "34");
  }
}

TEST(FftHeartRate, AwakeHoldRunsDownOverEightVotesAndSkippedVotesDoNotCount) {
  Decision d;
  d.r.g.AwakeMode = true;
  d.r.f1.pulse_amp = 100;
  d.r.f1.RedDCMean = d.r.f1.IRDCMean = 2.0f;
  d.r.g.GoldenHRHeld = true;
  d.r.g.HeldGoldenHR = 600;
  d.r.g.GoldenHRHoldCount = 2000;
  d.manyPeaks(2);
  d.decide();
  EXPECT_EQ(d.r.g.GoldenHRHoldCount, 2000);
  const int32_t expected[] = {1744, 1488, 1232, 976, 720, 464, 208, 0};
  for (int32_t left : expected) {
    d.peaks({{170, 0}, {136, 34}, {102, 34}, {68, 34}, {34, 34}});
    d.decide();
    EXPECT_EQ(d.r.g.GoldenHRHoldCount, left);
    EXPECT_EQ(d.r.g.GoldenHRHeld, left > 0) << left;
    EXPECT_EQ(d.r.h.sys.Form12.Text3.text(), std::to_string(left));
  }
}

// An anesthetized hold is never counted down: a valid rate that leaves the comb's band around
// the held rate ends it, or the comb would filter the new rate out.
TEST(FftHeartRate, AValidRateOutsideTheHeldCombBandEndsTheHold) {
  struct {
    float spacing;  // bins; 600 is held, half-width about 88 per minute
    bool stillHeld;
  } cases[] = {{34, true}, {36, true}, {39, true}, {40, false}, {23, false}};
  for (const auto& c : cases) {
    Decision d;
    d.r.g.GoldenHRHeld = true;
    d.r.g.HeldGoldenHR = 600;
    d.r.g.GoldenHRHoldCount = 2000;
    const float s = c.spacing;
    d.peaks({{5 * s, 0}, {4 * s, s}, {3 * s, s}, {2 * s, s}, {s, s}});
    d.decide();
    ASSERT_TRUE(d.r.g.FFTHRValid);
    EXPECT_EQ(d.r.g.GoldenHRHeld, c.stillHeld) << d.r.f1.FFTHR;
    EXPECT_EQ(d.r.g.GoldenHRHoldCount, c.stillHeld ? 2000 : 0) << d.r.f1.FFTHR;
    EXPECT_EQ(d.r.g.HeldGoldenHR, 600.0f);
  }
}

TEST(FftHeartRate, GoldenHistoryAndHold) {
  struct {
    const char* name;
    std::vector<float> history;  // the newest entries, oldest first
    float rate;
    bool spo2Valid, fftValid;
    float stored;
    float golden;
    bool holds;
  } cases[] = {
      {"empty history stores anything", {}, 150, true, true, 150, 0, false},
      {"one entry stores anything", {600}, 200, true, true, 200, 600, false},
      {"below three quarters of the mean is a gap", {600, 600}, 449, true, true, 0, 600, false},
      {"three quarters of the mean holds", {600, 600}, 450, true, true, 450, 600, true},
      {"no hold without a per-beat SpO2", {600, 600}, 600, false, true, 600, 600, false},
      {"no hold without a valid rate", {600, 600}, 600, true, false, 600, 600, false},
      {"300 is stored but starts no hold", {300, 300}, 300, true, true, 300, 300, false},
      {"mean of the positive entries", {500, 0, 700}, 620, true, true, 620, 600, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VitalsRig r;
    auto& hist = r.g.GoldenHRHistory;
    hist.fill(0);
    std::copy(c.history.begin(), c.history.end(), hist.end() - std::ptrdiff_t(c.history.size()));
    const auto before = hist;
    r.g.BeatSpO2Valid = c.spo2Valid;
    r.g.FFTHRValid = c.fftValid;
    r.f1.BeatWindowLength = 240;
    float rate = c.rate;
    r.h.act([&] { r.f1.CheckForGoldenHR(rate); });
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(hist[i], before[i + 1]) << i;
    EXPECT_EQ(hist[9], c.stored);
    EXPECT_FLOAT_EQ(r.g.GoldenHR, c.golden);
    EXPECT_EQ(r.h.sys.Form12.Text4.text(), c.golden == 0 ? "0" : std::to_string(int(c.golden)));
    EXPECT_EQ(r.g.GoldenHRHeld, c.holds);
    EXPECT_FALSE(r.g.BeatSpO2Valid);
    if (c.holds) {
      EXPECT_EQ(r.g.GoldenHRHoldCount, 2000);
      EXPECT_EQ(r.g.HeldGoldenHR, c.rate);
      EXPECT_NEAR(r.f1.BeatWindowLength, 21600.0 / c.rate, 1e-3);
    } else {
      EXPECT_EQ(r.f1.BeatWindowLength, 240.0f);
    }
  }
}

TEST(FftHeartRate, MotionFilterResetEndsTheHoldCount) {
  struct {
    float pulseAmp, redDC, irDC;
    bool resets;
  } cases[] = {{40, 2, 2, false},      {39.9f, 2, 2, true},     {100, 4.5f, 4.5f, false},
               {100, 4.51f, 2, true},  {100, 2, 4.51f, true},   {100, 0.001f, 0.001f, false},
               {100, 0.0009f, 2, true}, {100, 2, 0.0009f, true}};
  for (const auto& c : cases) {
    VitalsRig r;
    r.f1.pulse_amp = c.pulseAmp;
    r.f1.RedDCMean = c.redDC;
    r.f1.IRDCMean = c.irDC;
    r.g.GoldenHRHeld = true;
    r.g.GoldenHRHoldCount = 1744;
    r.h.act([&] { r.f1.ResetMotionFilter(); });
    EXPECT_EQ(r.g.GoldenHRHoldCount, c.resets ? 0 : 1744) << c.pulseAmp << " " << c.redDC << " " << c.irDC;
    EXPECT_TRUE(r.g.GoldenHRHeld);  // the countdown that follows clears the flag
  }
}

}  // namespace
}  // namespace vantrel
