// Noise, mains hum, drift and motion as the channels show them, against the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "SignalMeasures.h"
#include "SimDrivers.h"

namespace {

using namespace simtest;

// A high-pass curve. At 0 Hz the exponentials are 1, den is 2.35 + 1 - 1.35 = 2 and the result 0;
// at high f they vanish, den tends to 1 and so does the result.
double modelledResponse(double f) {
  const double e1 = std::exp(-1.52 * f), e2 = std::exp(-0.52 * f), e3 = std::exp(-2.47 * f);
  const double den = ((1 - 0.81) * e2 + 0.81 * e1) * 2.35 + 1 + (1 - 2.35) * e3;
  return 2 / den - 1;
}

double sd(const std::vector<float>& v) {
  const double m = mean(v);
  double s = 0.0;
  for (float x : v) s += (x - m) * (x - m);
  return std::sqrt(s / double(v.size()));
}

// One subject on a board whose whole OximeterConfig the test chooses. Equal arguments, seed
// included, must reproduce the same samples: the temperature test compares two runs exactly.
struct Board {
  std::shared_ptr<SubjectBank> bank;
  std::unique_ptr<OximeterBoard> board;
  Board(const SubjectParams& p, const OximeterConfig& c, uint64_t seed = 5) {
    std::vector<Subject> list;
    list.emplace_back(p, seed);
    bank = std::make_shared<SubjectBank>(std::move(list), false);
    board = std::make_unique<OximeterBoard>(c, bank);
  }
};

OximeterConfig quietConfig() {
  OximeterConfig c;
  c.noiseVolts = 5e-4;
  c.inputNoiseVolts = 1e-5;
  c.mainsVolts = 0.0;
  return c;
}

// The subject itself is an ordinary steady mouse; darkness comes from setting both drives to 0 V.
// The drift test lights this same subject.
SubjectParams dark() {
  return steady(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar));
}

TEST(SimNoise, TheFrontEndsNoiseGrowsWithTheGainTheConvertersDoesNot) {
  // White noise through the coupling keeps the share of its power that |D|^2 passes.
  double passed = 0.0;
  // Midpoint rule over 0 to 150 Hz, the band that 300 samples a second can hold, in steps of 0.01
  // Hz.
  for (int k = 0; k < 15000; ++k) passed += std::pow(modelledResponse((k + 0.5) * 0.01), 2) / 15000.0;
  const OximeterConfig c = quietConfig();
  // Code 7 reads index 0, the lowest gain, and code 0 index 7. With the red gains listed in
  // LevelsTest, 16 and 2583, the 10 uV input noise becomes 0.16 mV, below the converter's 0.5 mV,
  // or 26 mV, far above it.
  for (int code : {7, 3, 0}) {
    Board b(dark(), c);
    b.board->analogOut(0, 0, 0.0f, at(0));
    b.board->analogOut(1, 0, 0.0f, at(0));
    sendWord(*b.board, wordEntries(code, code, 1, false), at(0));
    const Capture cap = scan(*b.board, 0.0, 8.0);
    const double red = kRedGain[7 - code] * c.inputNoiseVolts, ir = kIrGain[7 - code] * c.inputNoiseVolts;
    // Quantization adds its step / sqrt(12).
    const double q = (10.0 / 16384.0) / std::sqrt(12.0);
    // Independent noises add as squares. The converter's noise and the quantization come after the
    // coupling, so only the input noise takes the factor passed.
    EXPECT_NEAR(sd(cap.redAc), std::sqrt(red * red * passed + c.noiseVolts * c.noiseVolts + q * q), 0.08 * sd(cap.redAc))
        << "code " << code;
    EXPECT_NEAR(sd(cap.irAc), std::sqrt(ir * ir * passed + c.noiseVolts * c.noiseVolts + q * q), 0.08 * sd(cap.irAc))
        << "code " << code;
    EXPECT_NEAR(sd(cap.irDc), std::sqrt(c.noiseVolts * c.noiseVolts + q * q), 0.1 * c.noiseVolts) << "code " << code;
  }
}

TEST(SimNoise, MainsHumsAtItsSetFrequencyAndSize) {
  for (double hz : {50.0, 60.0}) {
    OximeterConfig c = quietConfig();
    c.mainsHz = hz;
    c.mainsVolts = 20e-6;
    Board b(dark(), c);
    b.board->analogOut(0, 0, 0.0f, at(0));
    b.board->analogOut(1, 0, 0.0f, at(0));
    sendWord(*b.board, wordEntries(3, 3, 1, false), at(0));
    const Capture cap = scan(*b.board, 0.0, 8.0);
    // With LevelsTest's gains at code 3, 263 and 153, the expected hum is 5.3 mV red and 3.1 mV
    // infrared.
    const double red = kRedGain[7 - 3] * 20e-6, ir = kIrGain[7 - 3] * 20e-6;
    EXPECT_NEAR(dft(cap.redAc, hz), red, 0.05 * red) << hz << " Hz";
    EXPECT_NEAR(dft(cap.irAc, hz), ir, 0.05 * ir) << hz << " Hz";
    EXPECT_LT(dft(cap.redAc, hz == 50.0 ? 60.0 : 50.0), 0.1 * red);
  }
}

TEST(SimNoise, TheTemperatureDrawsFromItsOwnStream) {
  auto run = [](bool readTemperature) {
    Board b(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar), OximeterConfig{});
    b.board->analogOut(0, 0, 0.3f, at(0));
    b.board->analogOut(1, 0, 0.1f, at(0));
    sendWord(*b.board, wordEntries(3, 3, 1, false), at(0));
    Capture c;
    b.board->startScan(300, 217, at(0));
    core::Matrix<float> m;
    int32_t status = 0;
    for (int k = 1; k <= 6; ++k) {
      // Falls 0.1 s before the end of the block about to be read. A draw from the channels' own
      // noise stream would change the samples that follow and break the exact comparison.
      if (readTemperature) readTemperatureCount(*b.board, at(k * 217 / 300.0 - 0.1));
      // EXPECT rather than ASSERT: the fatal macros need a function returning void, and this
      // lambda returns the samples.
      EXPECT_TRUE(b.board->readBlock(m, status, at(k * 217 / 300.0)));
      for (int i = 0; i < m.cols; ++i) c.redAc.push_back(m(1, i));
    }
    return c.redAc;
  };
  EXPECT_EQ(run(true), run(false));
}

TEST(SimDrift, MovesEachColoursLightOnItsOwn) {
  SubjectParams p = dark();
  p.lightDrift = 0.05;
  Rig rig(p);
  rig.drives(0.3, 0.1);
  rig.word(3, 3, 1);
  const Capture cap = scan(*rig.board, 0.0, 240.0);
  // Ten-second means along the run, relative to the first.
  std::vector<double> red, ir;
  for (size_t i = 0; i + 3000 <= cap.size(); i += 3000) {
    red.push_back(mean(std::vector<float>(cap.redDc.begin() + std::ptrdiff_t(i), cap.redDc.begin() + std::ptrdiff_t(i + 3000))));
    ir.push_back(mean(std::vector<float>(cap.irDc.begin() + std::ptrdiff_t(i), cap.irDc.begin() + std::ptrdiff_t(i + 3000))));
  }
  const auto [rLo, rHi] = std::minmax_element(red.begin(), red.end());
  const auto [iLo, iHi] = std::minmax_element(ir.begin(), ir.end());
  EXPECT_GT(*rHi / *rLo - 1.0, 0.01);
  // A swing of 5 % either way spans 1.05 / 0.95 - 1, about 0.105, from lowest to highest.
  EXPECT_LT(*rHi / *rLo - 1.0, 0.105);
  EXPECT_GT(*iHi / *iLo - 1.0, 0.01);
  EXPECT_LT(*iHi / *iLo - 1.0, 0.105);
  // Not one common factor: the colours' ratio moves too.
  std::vector<double> ratio;
  for (size_t i = 0; i < red.size(); ++i) ratio.push_back(red[i] / ir[i]);
  const auto [qLo, qHi] = std::minmax_element(ratio.begin(), ratio.end());
  EXPECT_GT(*qHi / *qLo - 1.0, 0.005);
}

TEST(SimMotion, AnAwakeAnimalMovesInBoutsCommonToBothColours) {
  SubjectParams p = typicalSubject(SubjectKind::AdultMouse, true, SensorFamily::SmallCollar);
  ASSERT_GT(p.motionBouts, 0.0);
  Rig rig(p);
  rig.drives(0.3, 0.1);
  rig.word(3, 3, 1);
  const Capture cap = scan(*rig.board, 0.0, 300.0);
  // Half-second windows whose infrared DC swings by more than the pulse and breath do.
  int moving = 0, bouts = 0, railed = 0;
  bool was = false;
  double xy = 0.0, xx = 0.0;
  const size_t w = 150;
  for (size_t i = 600; i + w <= cap.size(); i += w) {
    const std::vector<float> irDc(cap.irDc.begin() + std::ptrdiff_t(i), cap.irDc.begin() + std::ptrdiff_t(i + w));
    const std::vector<float> redDc(cap.redDc.begin() + std::ptrdiff_t(i), cap.redDc.begin() + std::ptrdiff_t(i + w));
    // The same limit that each window of the anesthetized animal must stay below, so change the
    // two together.
    const bool now = sd(irDc) / mean(irDc) > 0.006;
    moving += now ? 1 : 0;
    // A bout counts at its first moving window: still, moving, moving, still, moving adds 3 to
    // moving and 2 to bouts.
    bouts += now && !was ? 1 : 0;
    was = now;
    if (now) {
      const double mi = mean(irDc), mr = mean(redDc);
      for (size_t k = 0; k < w; ++k) {
        // Sums for a least-squares slope through zero, red's relative swing per infrared's. Still
        // windows stay out because the pulse swings the colours by another ratio, 0.612 in
        // LevelsTest.
        xy += (redDc[k] / mr - 1.0) * (irDc[k] / mi - 1.0);
        xx += (irDc[k] / mi - 1.0) * (irDc[k] / mi - 1.0);
      }
    }
  }
  for (float v : cap.irAc) railed += std::abs(v) >= 4.99f ? 1 : 0;
  // Must leave out the same 600 samples as the loop above. 90000 samples give 596 windows, of
  // which 12 to 197 may be moving.
  const int windows = int((cap.size() - 600) / w);
  EXPECT_GE(bouts, 4);
  EXPECT_GT(moving, windows / 50);
  EXPECT_LT(moving, windows / 3);
  // The light's relative swings are nearly the same in both colours (a ratio near 1) ...
  EXPECT_NEAR(xy / xx, 1.0, 0.25);
  // ... and move the signal without holding it on the rail.
  EXPECT_LT(railed, int(cap.size() / 20));
}

// RMS of a series' relative swing about its mean below and above `cut` Hz, from its Hann-weighted
// spectrum at 300 samples a second: the slow bins summed, the rest by Parseval.
std::pair<double, double> slowAndFast(const std::vector<float>& v, double cut) {
  const double m = mean(v);
  const size_t n = v.size();
  std::vector<double> x(n);
  double total = 0.0;
  for (size_t i = 0; i < n; ++i) {
    x[i] = (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n))) * (v[i] / m - 1.0);
    total += x[i] * x[i];
  }
  // 0.375 is the mean square of the Hann weight; dividing by it restores the power of the
  // unweighted swing.
  total /= 0.375 * double(n);
  double slow = 0.0;
  // Bins lie 300 / n Hz apart: with a cut of 0.65 Hz, 9000 samples sum bins 1 to 19 and 2400
  // samples bins 1 to 5. Bin 0 is skipped, so any remainder there counts as fast.
  for (size_t k = 1; double(k) * 300.0 / double(n) < cut; ++k) {
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < n; ++i) {
      // The remainder by n drops whole turns, keeping the angle below 2 pi and accurate for large
      // k * i.
      re += x[i] * std::cos(2 * M_PI * double(k * i % n) / double(n));
      im += x[i] * std::sin(2 * M_PI * double(k * i % n) / double(n));
    }
    // Doubled for the mirror bin n - k, which holds equal power in a real series; this needs a cut
    // below 150 Hz.
    slow += 2.0 * (re * re + im * im) / (0.375 * double(n) * double(n));
  }
  // Rounding can leave total slightly under slow, and the root of a negative would be NaN.
  return {std::sqrt(slow), std::sqrt(std::max(0.0, total - slow))};
}

TEST(SimMotion, MovingShiftsTheSensorsSeatingSlowlyAsWellAsInJolts) {
  // A moving animal jolts the collar and also shifts how it sits, over a second or more: the
  // DC level moves below the jolts' band as well as within it.
  for (uint64_t seed : {5u, 6u, 7u}) {
    SubjectParams p = steady(typicalSubject(SubjectKind::AdultMouse, true, SensorFamily::SmallCollar));
    // With the subject's own bouts off, the scripted event is the only motion, and the run before
    // 10 s serves as a still baseline.
    p.motionBouts = 0.0;
    const SubjectEvent e{.type = SubjectEvent::Type::Motion, .at = 10.0, .duration = 40.0, .strength = 0.05};
    p.events.push_back(e);
    Board b(p, quietConfig(), seed);
    b.board->analogOut(0, 0, 0.3f, at(0));
    b.board->analogOut(1, 0, 0.1f, at(0));
    sendWord(*b.board, wordEntries(3, 3, 1, false), at(0));
    const Capture cap = scan(*b.board, 0.0, 46.0);
    // Seconds 15 to 45 lie inside the event, which lasts from 10 to 50 s; the baseline below takes
    // seconds 1 to 9.
    const size_t from = 15 * 300, to = 45 * 300;
    const auto [slow, fast] = slowAndFast(std::vector<float>(cap.irDc.begin() + from, cap.irDc.begin() + to), 0.65);
    const double quietSlow = slowAndFast(std::vector<float>(cap.irDc.begin() + 300, cap.irDc.begin() + 2700), 0.65).first;
    SCOPED_TRACE(seed);
    EXPECT_GT(slow, 0.25 * e.strength);
    EXPECT_GT(fast, 0.6 * e.strength);
    EXPECT_LT(quietSlow, 0.1 * slow);
  }
}

TEST(SimMotion, AnAnesthetizedAnimalLiesStill) {
  // motionBouts keeps its typical value here, since that default is what the test checks.
  Rig rig(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar));
  rig.drives(0.3, 0.1);
  rig.word(3, 3, 1);
  const Capture cap = scan(*rig.board, 0.0, 120.0);
  for (size_t i = 600; i + 150 <= cap.size(); i += 150) {
    const std::vector<float> irDc(cap.irDc.begin() + std::ptrdiff_t(i), cap.irDc.begin() + std::ptrdiff_t(i + 150));
    ASSERT_LT(sd(irDc) / mean(irDc), 0.006) << "at " << double(i) / 300.0 << " s";
  }
}

}  // namespace
