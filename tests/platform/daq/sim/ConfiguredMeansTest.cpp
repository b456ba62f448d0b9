// What a scenario configures is what the light carries: the pulse distention as the infrared
// absorbance swing Beer-Lambert gives for that path, and the heart rate as the mean beat rate of
// any minute, whatever the subject's drift and animal-to-animal spread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SimDrivers.h"
#include "platform/daq/sim/Scenario.h"

namespace {

using namespace simtest;

constexpr double kDt = 1.0 / 300.0;

// Subject 1 of a scenario that sets its pulse distention; breathing's venous swing left out so
// that the infrared absorbance is the arterial pulse alone.
SubjectParams scenarioSubject(const std::string& kind, const std::string& sensor, double spo2, double distention) {
  const std::string json = R"({"boards": [{"number": 0, "kind": "oximeter"}], "subjects": [{"subject": 1, "kind": ")" +
                           kind + R"(", "sensor": ")" + sensor + R"(", "spo2": )" + std::to_string(spo2) +
                           R"(, "pulseDistention": )" + std::to_string(distention) +
                           R"(, "breathDistention": 0, "variability": 0}]})";
  const SimulatedSetup s = scenarioFromText(json, "pd.json");
  return s.subjects->subject(1).params();
}

struct DistentionCase {
  const char* kind;
  const char* sensor;
  double spo2, distention;
};

class SimConfiguredDistention : public ::testing::TestWithParam<DistentionCase> {};

TEST_P(SimConfiguredDistention, SwingsTheInfraredAbsorbanceByBeerLambert) {
  const DistentionCase c = GetParam();
  Subject subject(scenarioSubject(c.kind, c.sensor, c.spo2, c.distention), 7);
  // Per-beat peak-to-peak of the infrared absorbance over 20 s.
  const double beat = 60.0 / subject.params().heartRate;
  std::vector<double> swings;
  double lo = 1e300, hi = -1e300, beatStart = 2.0;
  for (double t = 0.0; t < 22.0; t += kDt) {
    subject.advance(t, kDt);
    const double a = subject.light(t).absorbance[1];
    if (t < 2.0) continue;
    lo = std::min(lo, a);
    hi = std::max(hi, a);
    if (t - beatStart >= beat) {
      swings.push_back(hi - lo);
      lo = 1e300, hi = -1e300, beatStart = t;
    }
  }
  ASSERT_GT(swings.size(), 20u);
  std::nth_element(swings.begin(), swings.begin() + std::ptrdiff_t(swings.size() / 2), swings.end());
  // Infrared extinctions 0.24 (Hb) and 0.3 (HbO2); 2.326e-4 absorbance per micrometre per unit.
  const double s = c.spo2 / 100.0;
  const double expected = ((1 - s) * 0.24 + s * 0.3) * 2.326e-4 * c.distention;
  // The chest's pressure swings each beat's size by up to 5 % over a breath.
  EXPECT_NEAR(swings[swings.size() / 2] / expected, 1.0, 0.06);
}

INSTANTIATE_TEST_SUITE_P(Sensors, SimConfiguredDistention,
                         ::testing::Values(DistentionCase{"adult-mouse", "small-collar", 95, 120},
                                           DistentionCase{"medium-rat", "rat-collar", 96, 180},
                                           DistentionCase{"adult-mouse", "thigh", 94, 15},
                                           DistentionCase{"large-rat", "foot", 80, 20}));

struct RateCase {
  double heartRate;
  double variability;
  uint64_t seed;
  double from;  // start of the minute measured, seconds
  double arrhythmia = -1, jitter = -1;  // negative: the kind's own
};

class SimConfiguredRate : public ::testing::TestWithParam<RateCase> {};

// Beats counted as upward crossings of half the configured arterial swing in the infrared
// absorbance; the mean rate of the minute from the first to the last crossing. The breathing's
// swing of the intervals and their jitter leave it where it is.
TEST_P(SimConfiguredRate, IsTheMeanBeatRateOfAnyMinute) {
  const RateCase c = GetParam();
  SubjectParams p = typicalSubject(SubjectKind::AdultMouse, c.variability > 0.03, SensorFamily::SmallCollar);
  p.heartRate = c.heartRate;
  p.variability = c.variability;
  if (c.arrhythmia >= 0) p.sinusArrhythmia = c.arrhythmia;
  if (c.jitter >= 0) p.beatJitter = c.jitter;
  p.breathDistention = 0.0;
  p.motionBouts = 0.0;
  Subject subject(p, c.seed);
  const double half = 0.5 * irExtinction(p.spo2 / 100.0) * kAbsorbancePerMicrometre * p.pulseDistention;
  double previous = 0.0, first = -1.0, last = -1.0;
  int crossings = 0;
  for (double t = 0.0; t < c.from + 60.0; t += kDt) {
    subject.advance(t, kDt);
    const double a = subject.light(t).absorbance[1];
    if (t >= c.from && previous < half && a >= half) {
      if (first < 0) first = t;
      last = t;
      ++crossings;
    }
    previous = a;
  }
  ASSERT_GT(crossings, 100);
  const double rate = double(crossings - 1) * 60.0 / (last - first);
  EXPECT_NEAR(rate, c.heartRate, 0.003 * c.heartRate);
}

INSTANTIATE_TEST_SUITE_P(SeedsAndMinutes, SimConfiguredRate,
                         ::testing::Values(RateCase{560, 0.02, Random::derive(kDefaultSeed, 101), 60},
                                           RateCase{300, 0.02, Random::derive(kDefaultSeed, 101), 60},
                                           RateCase{650, 0.04, Random::derive(kDefaultSeed, 101), 60},
                                           RateCase{480, 0.04, 12345, 37.5},
                                           RateCase{350, 0.04, 99, 140},
                                           RateCase{560, 0.02, Random::derive(kDefaultSeed, 101), 60, 0.10, 0.03},
                                           RateCase{350, 0.04, 99, 140, 0.10, 0.03},
                                           RateCase{700, 0.04, 4242, 20, 0.10, 0.0}));

}  // namespace
