// The subject's physiology as it shows in the generated signals, measured here independently of
// the simulation's own parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "SignalMeasures.h"
#include "SimDrivers.h"

namespace {

using namespace simtest;

// Typical sensor set-ups: the kind of subject, LED drives and gain code that keep each family's
// light and pulse in the channels' range.
struct Setup {
  SensorFamily family;
  SubjectKind kind;
  double redDrive, irDrive;
  int code;
};
constexpr Setup kSetups[] = {{SensorFamily::SmallCollar, SubjectKind::AdultMouse, 0.3, 0.1, 3},
                             {SensorFamily::RatCollar, SubjectKind::MediumRat, 1.0, 1.0, 3},
                             {SensorFamily::Thigh, SubjectKind::AdultMouse, 1.0, 1.0, 2},
                             {SensorFamily::Paw, SubjectKind::AdultMouse, 1.0, 1.0, 2},
                             {SensorFamily::Foot, SubjectKind::MediumRat, 1.0, 1.0, 3}};

class SimPerBeatSpo2 : public ::testing::TestWithParam<std::tuple<Setup, double>> {};

TEST_P(SimPerBeatSpo2, MapsThroughTheSensorCurveToTheConfiguredSaturation) {
  const auto [setup, spo2] = GetParam();
  SubjectParams p = typicalSubject(setup.kind, false, setup.family);
  p.spo2 = spo2;
  Rig rig(p);
  rig.drives(setup.redDrive, setup.irDrive);
  rig.word(setup.code, setup.code, 1);
  const Capture cap = scan(*rig.board, 8.0, 12.0);
  // Beats found in the signal, breath taken out, against the configured saturation (or the
  // highest the family's sensor can show).
  const std::vector<double> values = signalSpo2(cap, setup.family, setup.code, 18000.0 / p.heartRate);
  ASSERT_GT(values.size(), 12u);
  EXPECT_NEAR(median(values), std::min(spo2, calibrate(setup.family, 100.0)), 1.5);
}

INSTANTIATE_TEST_SUITE_P(SensorsAndSaturations, SimPerBeatSpo2,
                         ::testing::Combine(::testing::ValuesIn(kSetups),
                                            ::testing::Values(80.0, 85.0, 90.0, 95.0, 97.0, 99.0, 100.0)));

struct RateCase {
  SubjectKind kind;
  bool awake;
  SensorFamily family;
  double redDrive, irDrive;
  int code;
};

class SimRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(SimRates, HeartAndBreathRatesOfTheSignalAreTheSubjects) {
  const RateCase c = GetParam();
  SubjectParams p = typicalSubject(c.kind, c.awake, c.family);
  p.motionBouts = 0.0;  // quiet signals for the measures
  Rig rig(p);
  rig.drives(c.redDrive, c.irDrive);
  rig.word(c.code, c.code, 1);
  const double start = 5.0, seconds = 40.0;
  const Capture cap = scan(*rig.board, start, seconds);

  double trueHr = 0.0, trueBr = 0.0;
  for (int i = 0; i < 40; ++i) {
    const TrueValues v = rig.bank->subject(1).trueValues(start + (i + 0.5) * seconds / 40);
    trueHr += v.heartRate / 40;
    trueBr += v.breathRate / 40;
  }

  // Heart: the infrared AC repeats once per beat (150 to 1200 per minute).
  const std::vector<double> ac(cap.irAc.begin(), cap.irAc.end());
  const double beatLag = repeatPeriod(ac, 15, 120);
  ASSERT_GT(beatLag, 0.0);
  EXPECT_NEAR(18000.0 / beatLag, trueHr, 0.02 * trueHr);

  // Breath: averaging the infrared DC over one beat leaves the breathing (20 to 400 per minute).
  const std::vector<double> dc = movingAverage(cap.irDc, int(std::lround(beatLag)));
  const double breathLag = repeatPeriod(dc, 45, 900);
  ASSERT_GT(breathLag, 0.0);
  EXPECT_NEAR(18000.0 / breathLag, trueBr, 0.05 * trueBr);

  // Beat to beat, the intervals vary by a few per cent: no perfectly steady pulse.
  std::vector<double> onsets;  // falls of the light through its mid-level
  const std::vector<double> hp = [&] {
    const std::vector<double> slow = movingAverage(cap.irAc, int(std::lround(beatLag)));
    std::vector<double> out;
    const size_t lag = size_t(std::lround(beatLag)) / 2;
    for (size_t i = 0; i < slow.size(); ++i) out.push_back(ac[i + lag] - slow[i]);
    return out;
  }();
  for (size_t i = 1; i < hp.size(); ++i)
    if (hp[i - 1] >= 0.0 && hp[i] < 0.0 && (onsets.empty() || double(i) - onsets.back() > 0.6 * beatLag))
      onsets.push_back(double(i - 1) + hp[i - 1] / (hp[i - 1] - hp[i]));
  ASSERT_GT(onsets.size(), 50u);
  std::vector<double> intervals;
  for (size_t i = 1; i < onsets.size(); ++i) intervals.push_back(onsets[i] - onsets[i - 1]);
  const double mi = std::accumulate(intervals.begin(), intervals.end(), 0.0) / double(intervals.size());
  double var = 0.0;
  for (double d : intervals) var += (d - mi) * (d - mi);
  const double cv = std::sqrt(var / double(intervals.size())) / mi;
  EXPECT_GT(cv, 0.003);
  EXPECT_LT(cv, 0.06);
}

INSTANTIATE_TEST_SUITE_P(Subjects, SimRates,
                         ::testing::Values(RateCase{SubjectKind::AdultMouse, false, SensorFamily::SmallCollar, 0.3, 0.1, 3},
                                           RateCase{SubjectKind::AdultMouse, true, SensorFamily::SmallCollar, 0.3, 0.1, 3},
                                           RateCase{SubjectKind::NeonatalMouse, false, SensorFamily::SmallThroat, 0.2, 0.07, 3},
                                           RateCase{SubjectKind::MediumRat, false, SensorFamily::RatCollar, 1.0, 1.0, 3},
                                           RateCase{SubjectKind::LargeRat, true, SensorFamily::RatThroat, 1.0, 1.0, 3}));

}  // namespace

namespace {

TEST(SimPulseShape, AbsorptionRisesFastAndDecaysSlowly) {
  SubjectParams p = steady(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar));
  p.breathDistention = 0.0;
  Rig rig(p, 0.001, 7, true);  // the coupling without phase shift keeps the shape as it is
  rig.drives(0.3, 0.1);
  rig.word(3, 3, 1);
  const Capture cap = scan(*rig.board, 0.0, 6.0);
  // Light falls from its peak to its trough (absorption rising) in well under half of each beat.
  int beats = 0;
  const std::vector<double> smooth(cap.irAc.begin(), cap.irAc.end());
  for (const BeatRecord& b : rig.bank->subject(1).recentBeats()) {
    const auto first = size_t(std::ceil((b.start - 0.5 * b.period) * 300.0));
    const auto last = size_t(std::floor((b.start + 0.5 * b.period) * 300.0));
    if (b.start < 1.0 || last + 40 >= smooth.size()) continue;
    const size_t peak = size_t(std::max_element(smooth.begin() + std::ptrdiff_t(first), smooth.begin() + std::ptrdiff_t(last)) - smooth.begin());
    const size_t end = peak + size_t(b.period * 300.0);
    const size_t trough = size_t(std::min_element(smooth.begin() + std::ptrdiff_t(peak), smooth.begin() + std::ptrdiff_t(end)) - smooth.begin());
    const double fall = double(trough - peak), rise = double(end - trough);
    EXPECT_LT(fall, 0.5 * rise) << "beat at " << b.start;
    ++beats;
  }
  EXPECT_GT(beats, 30);
}

}  // namespace
