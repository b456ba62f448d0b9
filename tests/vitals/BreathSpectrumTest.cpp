// The breath path's front stage, driven as the hub drives it: a breath window set as User4's
// output every 257 samples. What reaches the history, the displays and the breath detector, the
// clarity test of the breathing peak, and breath rate and distention from known signals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "monitor/Form12.h"
#include "monitor/Form13.h"
#include "monitor/Form3.h"
#include "monitor/Form4.h"
#include "support/Harness.h"
#include "vitals/BreathPathFixture.h"

namespace vantrel::test {
namespace {

// A subject's raw infrared AC signal: a breath and a heart beat, each a sine, in volts.
struct Subject {
  double breathPerMinute = 100;
  double breathAmplitude = 0.3;
  double heartPerMinute = 400;
  double heartAmplitude = 0.5;
  // A floor over the breath band with no peak in it, as beats that differ at random in size leave
  // once the breathing stops: equal sines every 4 per minute from 10 to 250, at scattered phases.
  double floorAmplitude = 0;
  double at(int64_t sample) const {
    const double t = double(sample) / 300.0;
    double floor = 0;
    if (floorAmplitude > 0)
      for (int j = 0; j <= 60; ++j) floor += std::sin(2 * kTestPi * (10.0 + 4.0 * j) / 60 * t + 2.399963 * j * j);
    return breathAmplitude * std::sin(2 * kTestPi * breathPerMinute / 60 * t) +
           heartAmplitude * std::sin(2 * kTestPi * heartPerMinute / 60 * t) + floorAmplitude * floor;
  }
};

class BreathSpectrum : public BreathPathFixture {
 protected:
  int64_t calls = 0;

  void SetUp() override {
    BreathPathFixture::SetUp();
    g.AwakeMode = false;
    f1.firstcalcSpO2 = true;
    f1.AveragedSpO2 = 95;
  }
  // The hub hands on its newest 1024 samples; this stage takes the oldest 257 of them.
  void hand(const std::vector<float>& window) {
    h.act([&] { f1.User4.setOutput(window); });
    ++calls;
  }
  void hand(const Subject& s) {
    std::vector<float> window(1025, 0.0f);
    for (int64_t w = 0; w < 1024; ++w) window[size_t(w)] = float(s.at(257 * calls + w));
    hand(window);
  }
  void run(const Subject& s, int n) {
    f1.averagePulse = float(s.heartPerMinute);
    for (int i = 0; i < n; ++i) hand(s);
  }
};

TEST_F(BreathSpectrum, TheHistoryTakesTheOldest257SamplesOfEachWindow) {
  std::vector<float> window(1025);
  for (size_t w = 0; w < window.size(); ++w) window[w] = float(w + 1);
  hand(window);
  for (size_t i = 0; i < 3839; ++i) ASSERT_EQ(f1.BreathHistory[i], 0.0) << i;
  for (size_t w = 0; w <= 256; ++w) ASSERT_EQ(f1.BreathHistory[3839 + w], double(w + 1)) << w;
  EXPECT_EQ(f1.BreathHistory[4096], 0.0);
  for (auto& v : window) v += 1000;
  hand(window);
  for (size_t w = 0; w <= 256; ++w) {
    ASSERT_EQ(f1.BreathHistory[3582 + w], double(w + 1)) << w;
    ASSERT_EQ(f1.BreathHistory[3839 + w], double(w + 1001)) << w;
  }
  EXPECT_TRUE(f1.BreathWindowReady);
}

// Kernels are kept by their edges between calls: the series must come out as they do from a
// path that designs every kernel anew, whether the edges hold, move on, or come back to ones
// met a few calls ago (the heart rate on its grid of whole-sample periods), more of them than
// are kept.
TEST_F(BreathSpectrum, AKernelKeptFromAnEarlierCallFiltersAsOneDesignedAnew) {
  const struct {
    const char* name;
    bool awake;
    std::vector<float> heartRates;  // one a call, in turn
  } cases[] = {
      {"anesthetized, a step", false, {400, 400, 400, 400, 400, 420, 420, 420, 420, 420}},
      {"anesthetized, back and forth", false, {400, 409, 400, 409, 391, 400, 409, 391, 382, 400}},
      {"awake, back and forth", true, {400, 409, 400, 409, 391, 400, 409, 391, 382, 400}},
      {"awake, ever new", true, {400, 405, 410, 415, 420, 425, 430, 435, 440, 445}},
  };
  for (const auto& c : cases) {
    Harness fresh{simulatedBoards()};
    Harness kept{simulatedBoards()};
    Form1* forms[] = {&fresh.sys.Form1, &kept.sys.Form1};
    for (Form1* f : forms) {
      f->IRGainCal = f1.IRGainCal;
      f->IREHb = f1.IREHb;
      f->IREHbO2 = f1.IREHbO2;
      f->BreathAuxWindow = f1.BreathAuxWindow;
      f->firstcalcSpO2 = true;
      f->AveragedSpO2 = 95;
    }
    for (Harness* x : {&fresh, &kept}) {
      x->sys.Globals.MaxBreathRate = g.MaxBreathRate;
      x->sys.Globals.AwakeMode = c.awake;
    }
    Subject s;
    for (int n = 0; n < 20; ++n) {
      std::vector<float> window(1025, 0.0f);
      for (int64_t w = 0; w < 1024; ++w) window[size_t(w)] = float(s.at(257 * n + w));
      for (Form1* f : forms) f->averagePulse = c.heartRates[size_t(n) % c.heartRates.size()];
      fresh.sys.Form1.BreathWork.forgetKernels();
      fresh.act([&] { fresh.sys.Form1.User4.setOutput(window); });
      kept.act([&] { kept.sys.Form1.User4.setOutput(window); });
      const BreathPathWork& a = fresh.sys.Form1.BreathWork;
      const BreathPathWork& b = kept.sys.Form1.BreathWork;
      ASSERT_EQ(a.BreathSignal, b.BreathSignal) << c.name << ", call " << n;
      ASSERT_EQ(a.WOBSignal, b.WOBSignal) << c.name << ", call " << n;
      ASSERT_EQ(a.extradisplay, b.extradisplay) << c.name << ", call " << n;
    }
    // The breathing is there to be filtered, not filtered to nothing.
    const auto& series = kept.sys.Form1.BreathWork.BreathSignal;
    EXPECT_GT(*std::max_element(series.begin(), series.end() - 1), 0.1) << c.name;
  }
}

// Each call clears no more of its working arrays than it must: what an earlier call left in
// them (here poisoned with NaN before every call) never reaches the series, the scopes or the
// block's output, in either state, with the kernels or the plain band cut, the spectra shown
// before or after filtering.
TEST_F(BreathSpectrum, WhatAnEarlierCallLeftInTheWorkingArraysLeavesNoTrace) {
  const struct {
    const char* name;
    bool awake, windowedSinc, showBeforeFiltering;
  } cases[] = {
      {"anesthetized, kernels", false, true, false},
      {"anesthetized, band cut, shown before", false, false, true},
      {"awake, kernels, shown before", true, true, true},
      {"awake, band cut", true, false, false},
  };
  const double nan = std::nan("");
  for (const auto& c : cases) {
    Harness clean{simulatedBoards()};
    Harness poisoned{simulatedBoards()};
    for (Harness* x : {&clean, &poisoned}) {
      Form1& f = x->sys.Form1;
      f.IRGainCal = f1.IRGainCal;
      f.IREHb = f1.IREHb;
      f.IREHbO2 = f1.IREHbO2;
      f.BreathAuxWindow = f1.BreathAuxWindow;
      f.firstcalcSpO2 = true;
      f.AveragedSpO2 = 95;
      f.averagePulse = 400;
      x->sys.Globals.MaxBreathRate = g.MaxBreathRate;
      x->sys.Globals.AwakeMode = c.awake;
      x->sys.Globals.FilterComparisonToggle = c.showBeforeFiltering;
      x->sys.Form4.CheckBox6.setCheckValue(c.windowedSinc);
    }
    Subject s;
    for (int n = 0; n < 17; ++n) {
      std::vector<float> window(1025, 0.0f);
      for (int64_t w = 0; w < 1024; ++w) window[size_t(w)] = float(s.at(257 * n + w));
      BreathPathWork& p = poisoned.sys.Form1.BreathWork;
      for (auto* a : {&p.BreathRe, &p.BreathIm, &p.DistentionRe, &p.DistentionIm, &p.ExtraRe, &p.ExtraIm}) a->fill(nan);
      for (auto* m : {&p.RawMagnitude, &p.BreathMagnitude, &p.DistentionMagnitude}) m->fill(float(nan));
      clean.act([&] { clean.sys.Form1.User4.setOutput(window); });
      poisoned.act([&] { poisoned.sys.Form1.User4.setOutput(window); });
      const BreathPathWork& a = clean.sys.Form1.BreathWork;
      ASSERT_EQ(a.BreathSignal, p.BreathSignal) << c.name << ", call " << n;
      ASSERT_EQ(a.WOBSignal, p.WOBSignal) << c.name << ", call " << n;
      ASSERT_EQ(a.extradisplay, p.extradisplay) << c.name << ", call " << n;
      ASSERT_EQ(a.BreathMagnitude, p.BreathMagnitude) << c.name << ", call " << n;
      ASSERT_EQ(a.RawMagnitude, p.RawMagnitude) << c.name << ", call " << n;
      ASSERT_EQ(a.DistentionMagnitude, p.DistentionMagnitude) << c.name << ", call " << n;
      ASSERT_EQ(clean.sys.Form13.CScope1.data().data, poisoned.sys.Form13.CScope1.data().data) << c.name;
      ASSERT_EQ(clean.sys.Form13.CScope3.data().data, poisoned.sys.Form13.CScope3.data().data) << c.name;
    }
    const auto& series = clean.sys.Form1.BreathWork.BreathSignal;
    EXPECT_GT(*std::max_element(series.begin(), series.end() - 1), 0.1) << c.name;
  }
}

// Each sample's side data reach the detector at the sample's own place in the series: with
// the kernels, the series hold the history samples half the spectrum on (circularly); with the
// plain band cut, the samples where they lie. Numbered DC levels show each one's place, over
// enough calls for the history to turn over more than once.
TEST_F(BreathSpectrum, TheSideDataOfEachHistorySampleReachTheSeriesAtItsPlace) {
  for (const bool kernels : {true, false}) {
    Harness x{simulatedBoards()};
    Form1& f = x.sys.Form1;
    f.IRGainCal = f1.IRGainCal;
    f.BreathAuxWindow[2].fill(255.0f);
    f.averagePulse = 400;
    x.sys.Globals.MaxBreathRate = g.MaxBreathRate;
    x.sys.Form4.CheckBox6.setCheckValue(kernels);
    const int32_t delay = kernels ? 2048 : 0;
    for (int32_t n = 0; n < 40; ++n) {
      // The 257 samples this call takes: DC level numbered from 1 by sample, rail-free
      // counts numbered too (all clear of the rail).
      for (int32_t s = 0; s < 257; ++s) {
        f.BreathAuxWindow[0][size_t(s)] = float(257 * n + s + 1);
        f.BreathAuxWindow[2][size_t(s)] = float(255 + (257 * n + s) % 7);
      }
      std::vector<float> window(1025, 0.0f);
      x.act([&] { f.User4.setOutput(window); });
      if (n % 9 != 0 && n != 39) continue;
      // History element i holds sample 257 (n + 1) - 4096 + i (none before sample 0).
      for (int32_t k = 0; k <= 1024; ++k) {
        const int32_t i = (769 + k + delay) % 4096;
        const int32_t sample = 257 * (n + 1) - 4096 + i;
        const float dc = sample >= 0 ? float(sample + 1) : 0.0f;
        const float rail = sample >= 0 ? float(255 + sample % 7) : 255.0f;
        ASSERT_EQ(f.BreathWork.SideDC[size_t(k)], dc) << "kernels " << kernels << ", call " << n << ", k " << k;
        ASSERT_EQ(f.BreathWork.SideRailFree[size_t(k)], rail) << "kernels " << kernels << ", call " << n << ", k " << k;
      }
    }
  }
}

TEST_F(BreathSpectrum, TheDistentionSpectrumIsDividedByTheGainOfTheInfraredCodeLastSent) {
  for (size_t i = 0; i < 8; ++i) f1.IRGainCal[i] = 1.0f + float(i);
  // The responses at bin 50, worked out on their own: W, and U of an anesthetized subject for
  // the pair of CToggleSwitch4 off (1.47, 0.47) and on (1.45, 0.45).
  const double w50 = 0.8628630901121335;
  const double u50[2] = {0.938947530995281, 0.9397530104778591};
  for (int32_t code = 0; code < 8; ++code) {
    f1.SentIRGainBit0 = int16_t(code & 1);
    f1.SentIRGainBit1 = int16_t((code >> 1) & 1);
    f1.SentIRGainBit2 = int16_t((code >> 2) & 1);
    run(Subject{}, 1);
    const float breath = h.sys.Form13.CScope1.data()(0, 50);
    const float distention = h.sys.Form13.CScope3.data()(0, 50);
    ASSERT_GT(breath, 0.0f);
    // The breath spectrum is divided by U, the distention spectrum by W and the gain entry 7 - code.
    EXPECT_NEAR(distention / breath, u50[(code >> 1) & 1] / (w50 * (8 - code)), 1e-6) << "code " << code;
  }
}

TEST_F(BreathSpectrum, AWindowOfAnotherFormIsIgnored) {
  hand(std::vector<float>(300, 1.0f));
  EXPECT_FALSE(f1.BreathWindowReady);
  EXPECT_EQ(f1.BreathHistory[4095], 0.0);
}

TEST_F(BreathSpectrum, TheSpectraReachTheDeveloperScopes) {
  run(Subject{}, 2);
  EXPECT_EQ(h.sys.Form3.CScope3.pointCount(), 2049);  // User3's output, through the wiring
  EXPECT_EQ(f1.User3.output().index(), core::Value(std::vector<float>{}).index());
  for (auto* scope : {&h.sys.Form13.CScope1, &h.sys.Form13.CScope2, &h.sys.Form13.CScope3})
    EXPECT_EQ(scope->pointCount(), 2049);
}

TEST_F(BreathSpectrum, TheComparisonToggleShowsTheSpectraBeforeOrAfterTheBandIsCut) {
  const int32_t heartBin = 91;  // 400 per minute
  run(Subject{}, 16);
  EXPECT_GT(h.sys.Form13.CScope2.data()(0, heartBin), 0.05f);
  g.FilterComparisonToggle = false;
  run(Subject{}, 1);
  EXPECT_LT(h.sys.Form13.CScope2.data()(0, heartBin), 1e-4f);
  // The extra spectrum keeps the heart beat: its band reaches 16 Hz.
  EXPECT_GT(h.sys.Form13.CScope1.data()(0, heartBin), 0.05f);
}

TEST_F(BreathSpectrum, AnAmbiguousBreathingPeakRequestsTheLostBreathRate) {
  const struct {
    const char* name;
    double heart;
    bool awake;
    bool before;
    bool lost;
    double breath = 100;
  } cases[] = {
      // Below 123 per minute the cut-off under the heart peak stays below bin 21.
      {"heart 120, cut-off 20", 120, false, false, true},
      {"heart 400, a clear breath", 400, false, true, false},
      {"heart 400, a clear breath just under half of it", 400, false, true, false, 190},
      // Where the foot of an irregular heart's peak lies: no breath is told from it there.
      {"heart 400, the strongest bin above half of it", 400, false, false, true, 210},
      {"awake: no clarity test, no request", 400, true, true, false},
      {"awake: none raised", 400, true, false, false},
  };
  for (const auto& c : cases) {
    g.AwakeMode = c.awake;
    g.BreathLostRequest = c.before;
    Subject s;
    s.heartPerMinute = c.heart;
    s.breathPerMinute = c.breath;
    run(s, 16);
    EXPECT_EQ(g.BreathLostRequest, c.lost) << c.name;
  }
}

TEST_F(BreathSpectrum, ACalmBreathOfNoBreathingIsLost) {
  Subject s;
  s.breathAmplitude = 0;
  s.heartPerMinute = 400;
  run(s, 16);
  EXPECT_TRUE(g.BreathLostRequest);
}

// Once the breathing stops, beats that differ in size leave only a floor over the band, whose
// strongest bin stands little above the rest: that is no breath, while a breath over the same
// floor still is one.
TEST_F(BreathSpectrum, AFloorWithoutAPeakIsNoBreath) {
  const struct {
    const char* name;
    double breathAmplitude;
    bool lost;
  } cases[] = {
      {"no breathing, a flat floor", 0, true},
      {"breathing over the same floor", 0.3, false},
  };
  for (const auto& c : cases) {
    g.BreathLostRequest = !c.lost;
    Subject s;
    s.breathAmplitude = c.breathAmplitude;
    s.floorAmplitude = 0.005;
    run(s, 16);
    EXPECT_EQ(g.BreathLostRequest, c.lost) << c.name;
  }
}

struct RateCase {
  const char* name;
  bool awake;
  double breath, heart;
  bool windowedSinc, hamming;
};

class BreathRateThroughTheSpectrum : public BreathSpectrum, public ::testing::WithParamInterface<RateCase> {};

TEST_P(BreathRateThroughTheSpectrum, TheBreathRateComesOutWithin3Percent) {
  const RateCase& c = GetParam();
  SCOPED_TRACE(c.name);
  g.AwakeMode = c.awake;
  h.sys.Form4.CheckBox6.setCheckValue(c.windowedSinc);
  h.sys.Form12.Check1.setValue(c.hamming ? vb::CheckBox::Checked : vb::CheckBox::Unchecked);
  Subject s;
  s.breathPerMinute = c.breath;
  s.heartPerMinute = c.heart;
  run(s, 45);
  EXPECT_TRUE(f1.firstcalcRR);
  EXPECT_NEAR(f1.BreathRate, c.breath, c.breath * 0.03);
}

INSTANTIATE_TEST_SUITE_P(
    Subjects, BreathRateThroughTheSpectrum,
    ::testing::Values(RateCase{"anesthetized mouse 100", false, 100, 400, true, true},
                      RateCase{"anesthetized rat 60", false, 60, 300, true, true},
                      RateCase{"anesthetized mouse 200", false, 200, 500, true, true},
                      RateCase{"without the kernels", false, 100, 400, false, true},
                      RateCase{"without the kernels or the Hamming window", false, 100, 400, false, false},
                      RateCase{"without the Hamming window", false, 100, 400, true, false},
                      RateCase{"awake mouse 180", true, 180, 650, true, true}));

TEST_F(BreathSpectrum, TheBreathDistentionFollowsTheSwingOverTheGain) {
  // The distention series is the infrared AC over the AC-coupling response and the gain of the
  // infrared code in force (code 0 before any control word): a swing of A volts about the DC
  // level L gives q = (L - A') / (L + A') with A' = A / (W(f) gain).
  const double f = 100.0 / 60;
  const double W =
      2 / (1 + 2.35 * (0.81 * std::exp(-1.52 * f) + 0.19 * std::exp(-0.52 * f)) - 1.35 * std::exp(-2.47 * f)) - 1;
  const double gain = f1.IRGainCal[7];
  ASSERT_GT(gain, 0);
  const double A = 0.3 / (W * gain);
  const double q = (2.0 - A) / (2.0 + A);
  const double expected = -10000 * std::log(q) / ((0.05 * 0.24 + 0.95 * 0.3) * 2.326);
  ASSERT_LT(expected, 1600);
  run(Subject{}, 45);
  EXPECT_TRUE(f1.firstcalcBD);
  EXPECT_NEAR(f1.WOB, expected, expected * 0.10);
}

}  // namespace
}  // namespace vantrel::test
