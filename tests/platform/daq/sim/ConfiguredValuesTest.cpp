// The simulator held to its configuration: rates and saturations measured from the four channels
// alone, by this test's own methods, against the numbers the subject was configured with; and
// the light's composition (arterial and venous parts, a sensor that is off).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>

#include "SignalMeasures.h"
#include "SimDrivers.h"

namespace {

using namespace simtest;

struct ConfiguredCase {
  SubjectKind kind;
  bool awake;
  SensorFamily family;
  double heartRate, breathRate, spo2;
  double redDrive, irDrive;  // the family's preset drives
  int code;                  // a gain code that keeps the pulse inside the AC channels' range
};

class SimConfiguredValues : public ::testing::TestWithParam<ConfiguredCase> {};

TEST_P(SimConfiguredValues, AreWhatTheFourChannelsShow) {
  const ConfiguredCase c = GetParam();
  SubjectParams p = typicalSubject(c.kind, c.awake, c.family);
  p.heartRate = c.heartRate;
  p.breathRate = c.breathRate;
  p.spo2 = c.spo2;
  p.motionBouts = 0.0;  // the measures here want quiet signals
  Rig rig(p);
  rig.drives(c.redDrive, c.irDrive);
  rig.word(c.code, c.code, 1);
  const Capture cap = scan(*rig.board, 8.0, 40.0);  // from 8 s: the coupling has settled
  for (const auto* ch : {&cap.irAc, &cap.redAc}) {
    const auto [lo, hi] = std::minmax_element(ch->begin(), ch->end());
    ASSERT_LT(*hi, 4.99f);
    ASSERT_GT(*lo, -4.99f);
  }

  // The light's steps from sample to sample: the pulse's sharp rise stands out there over the
  // smooth breathing, which a fast breath would otherwise make the beat's neighbours disagree on.
  std::vector<double> irSteps;
  for (size_t i = 1; i < cap.irAc.size(); ++i) irSteps.push_back(double(cap.irAc[i]) - double(cap.irAc[i - 1]));
  const double beatLag = repeatPeriod(irSteps, 12, 120);
  ASSERT_GT(beatLag, 0.0);
  EXPECT_NEAR(18000.0 / beatLag, c.heartRate, 0.03 * c.heartRate);

  // Breath: the infrared DC averaged over a beat, less its drift over 3 s.
  const std::vector<double> beatAveraged = movingAverage(cap.irDc, int(std::lround(beatLag)));
  const std::vector<double> breathing = withoutSlowPart(std::vector<float>(beatAveraged.begin(), beatAveraged.end()), 900);
  const double breathLag = repeatPeriod(breathing, 25, 600);
  ASSERT_GT(breathLag, 0.0);
  EXPECT_NEAR(18000.0 / breathLag, c.breathRate, 0.07 * c.breathRate);

  const std::vector<double> spo2 = signalSpo2(cap, c.family, c.code, beatLag);
  ASSERT_GT(spo2.size(), size_t(40.0 * c.heartRate / 60.0 * 0.8));
  const double reachable = std::min(c.spo2, calibrate(c.family, 100.0));
  EXPECT_NEAR(median(spo2), reachable, 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    MiceAndRats, SimConfiguredValues,
    ::testing::Values(ConfiguredCase{SubjectKind::AdultMouse, false, SensorFamily::SmallCollar, 480, 90, 92, 0.3, 0.1, 3},
                      ConfiguredCase{SubjectKind::AdultMouse, true, SensorFamily::SmallThroat, 660, 170, 97, 0.3, 0.1, 3},
                      ConfiguredCase{SubjectKind::NeonatalMouse, true, SensorFamily::SmallCollar, 500, 190, 86, 0.3, 0.1, 4},
                      ConfiguredCase{SubjectKind::MediumRat, false, SensorFamily::RatCollar, 300, 55, 88, 1.0, 1.0, 3},
                      ConfiguredCase{SubjectKind::LargeRat, true, SensorFamily::RatThroat, 400, 100, 95, 1.0, 1.0, 3},
                      ConfiguredCase{SubjectKind::AdultMouse, false, SensorFamily::Thigh, 600, 120, 94, 1.0, 1.0, 2},
                      ConfiguredCase{SubjectKind::MediumRat, true, SensorFamily::Paw, 420, 110, 90, 1.0, 1.0, 2},
                      ConfiguredCase{SubjectKind::NeonatalRat, false, SensorFamily::Foot, 350, 75, 98, 1.0, 1.0, 3},
                      ConfiguredCase{SubjectKind::AdultMouse, false, SensorFamily::SmallCollar, 540, 100, 100, 0.3, 0.1, 3}));

// The red/infrared ratio of the light's relative changes, by least squares over the series.
double ratioOf(const std::vector<double>& red, const std::vector<double>& ir) {
  double xy = 0.0, xx = 0.0;
  for (size_t i = 0; i < red.size(); ++i) {
    xy += red[i] * ir[i];
    xx += ir[i] * ir[i];
  }
  return xy / xx;
}

TEST(SimVenousBlood, MakesTheRawRatioDifferFromTheArterialOne) {
  SubjectParams p = steady(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar));
  p.spo2 = 95.0;
  Rig rig(p);
  rig.drives(0.3, 0.1);
  rig.word(3, 3, 1);
  const Capture cap = scan(*rig.board, 8.0, 30.0);
  // Relative light changes: each AC channel over its gain and its DC.
  const double redDc = mean(cap.redDc) + 0.0068, irDc = mean(cap.irDc) + 0.0068;
  std::vector<double> red, ir;
  for (size_t i = 0; i < cap.size(); ++i) {
    red.push_back(cap.redAc[i] / kRedGain[4] / redDc);
    ir.push_back(cap.irAc[i] / kIrGain[4] / irDc);
  }
  // The arterial ratio the configured saturation means on this sensor: the apparent saturation
  // the family's curve maps to 95 %, and the two-wavelength ratio of that saturation.
  double lo = 0.0, hi = 100.0;
  for (int i = 0; i < 60; ++i) (calibrate(SensorFamily::SmallCollar, 0.5 * (lo + hi)) < 95.0 ? lo : hi) = 0.5 * (lo + hi);
  const double s = 0.5 * (lo + hi) / 100.0;
  const double arterial = ((1 - s) * 0.81 + s * 0.09) / ((1 - s) * 0.24 + s * 0.3);

  const double raw = ratioOf(red, ir);
  EXPECT_GT(std::abs(raw / arterial - 1.0), 0.05) << "raw " << raw << ", arterial " << arterial;
  const std::vector<float> redF(red.begin(), red.end()), irF(ir.begin(), ir.end());
  const double beat = 18000.0 / p.heartRate;
  const double clean = ratioOf(withoutSlowPart(redF, int(std::lround(beat))), withoutSlowPart(irF, int(std::lround(beat))));
  EXPECT_NEAR(clean / arterial, 1.0, 0.01) << "clean " << clean << ", arterial " << arterial;
}

// Magnitude of the AC channel's spectrum at `hz` (the largest within 3 % of it), and the median
// magnitude over `fromHz` to `toHz`.
double peakNear(const std::vector<float>& v, double hz) {
  double best = 0.0;
  for (double f = 0.97 * hz; f <= 1.03 * hz; f += 0.005 * hz) best = std::max(best, dft(v, f));
  return best;
}
double noiseFloor(const std::vector<float>& v, double fromHz, double toHz) {
  std::vector<double> m;
  for (double f = fromHz; f <= toHz; f += 0.37) m.push_back(dft(v, f));
  std::nth_element(m.begin(), m.begin() + std::ptrdiff_t(m.size() / 2), m.end());
  return m[m.size() / 2];
}

struct OffCase {
  SubjectEvent::Type type;
  double remaining;
  double pulseLeftLo, pulseLeftHi;  // share of the pulse left on the AC
};

class SimSensorOff : public ::testing::TestWithParam<OffCase> {};

TEST_P(SimSensorOff, PassesLeakageAndRoomLightButNoPulse) {
  const OffCase c = GetParam();
  SubjectParams p = steady(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar));
  p.ambient = 0.003;
  SubjectEvent e;
  e.type = c.type;
  e.at = 10.0;
  e.remaining = c.remaining;
  p.events = {e};
  Rig rig(p);
  rig.drives(0.3, 0.1);
  rig.word(3, 3, 1);
  const Capture cap = scan(*rig.board, 0.0, 28.0);
  auto slice = [&](const std::vector<float>& v, double from, double to) {
    return std::vector<float>(v.begin() + std::ptrdiff_t(from * 300), v.begin() + std::ptrdiff_t(to * 300));
  };
  const double hz = p.heartRate / 60.0;
  const auto before = slice(cap.irAc, 1.0, 9.5), after = slice(cap.irAc, 19.0, 27.5);
  const double pulseBefore = peakNear(before, hz), pulseAfter = peakNear(after, hz);
  ASSERT_GT(pulseBefore, 20.0 * noiseFloor(before, 20.0, 40.0));
  if (c.pulseLeftHi == 0.0) {
    EXPECT_LT(pulseAfter, 4.0 * noiseFloor(after, 20.0, 40.0)) << "a pulse through a sensor that is off";
  } else {
    EXPECT_GT(pulseAfter / pulseBefore, c.pulseLeftLo);
    EXPECT_LT(pulseAfter / pulseBefore, c.pulseLeftHi);
  }
  // The light left: the tissue's share, the leakage round it and the room's light.
  const double dcBefore = mean(slice(cap.irDc, 1.0, 9.5)) + 0.0068, dcAfter = mean(slice(cap.irDc, 19.0, 27.5)) + 0.0068;
  EXPECT_GT(dcAfter, c.remaining * dcBefore + 0.003);
  EXPECT_LT(dcAfter, c.remaining * dcBefore + 0.05 * dcBefore);
}

INSTANTIATE_TEST_SUITE_P(Sensors, SimSensorOff,
                         ::testing::Values(OffCase{SubjectEvent::Type::Slip, 0.0, 0.0, 0.0},
                                           OffCase{SubjectEvent::Type::Remove, 0.0, 0.0, 0.0},
                                           OffCase{SubjectEvent::Type::Slip, 0.3, 0.2, 0.4}));

}  // namespace
