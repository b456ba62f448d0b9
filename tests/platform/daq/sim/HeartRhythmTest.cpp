// The beat intervals' swing with the breathing (sinus arrhythmia) and their random spread, found
// in the four channels alone: beats as the falls of the infrared light, breaths as the swing of
// the infrared DC, against the depth and jitter the subject was configured with.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "SignalMeasures.h"
#include "SimDrivers.h"

namespace {

using namespace simtest;

struct RhythmCase {
  const char* name;
  SubjectKind kind;
  bool awake;
  SensorFamily family;
  double redDrive, irDrive;
  int code;
  double arrhythmia, jitter;  // negative: the kind's own
  bool byEvent = false;       // set by a heart-rhythm event rather than as settings
};

// Falls of the light through its mid-level, interpolated between samples: one a beat.
std::vector<double> beatTimes(const std::vector<double>& pulse, double beatLag) {
  std::vector<double> out;
  for (size_t i = 1; i < pulse.size(); ++i)
    if (pulse[i - 1] >= 0.0 && pulse[i] < 0.0 && (out.empty() || double(i) - out.back() > 0.6 * beatLag))
      out.push_back(double(i - 1) + pulse[i - 1] / (pulse[i - 1] - pulse[i]));
  return out;
}

// The light's highest point of each breath, as the venous path is shortest: where inspiration
// starts. `breathing` is the infrared DC averaged over a beat.
std::vector<double> breathStarts(const std::vector<double>& breathing, double breathLag) {
  const std::vector<size_t> highest = localExtremes(breathing, size_t(0.4 * breathLag), 0.6 * breathLag, true);
  return {highest.begin(), highest.end()};
}

struct Rhythm {
  double depth = 0;         // the intervals' swing over a breath, peak to trough, share of the mean
  double shortestAt = 0;    // the breath's phase (0 to 1 from inspiration's start) of the shortest
  double jitter = 0;        // the spread left beyond the swing, share of the mean
  size_t intervals = 0;
};

// Each interval against the phase of the breath at its middle: I = c0 + c1 cos + c2 sin by least
// squares; what is left spreads by the jitter, taken from successive differences so that the
// slow drift does not count.
Rhythm measure(const Capture& cap, double beatLag) {
  const int w = int(std::lround(beatLag));
  const std::vector<double> pulse = withoutSlowPart(cap.irAc, w);
  const double pulseOffset = double(2 * (w / 2));
  std::vector<double> beats = beatTimes(pulse, beatLag);
  for (double& b : beats) b += pulseOffset;

  const std::vector<double> averaged = movingAverage(cap.irDc, w);
  const std::vector<double> breathing = withoutSlowPart(std::vector<float>(averaged.begin(), averaged.end()), 900);
  const double breathLag = repeatPeriod(breathing, 25, 600);
  std::vector<double> starts = breathStarts(breathing, breathLag);
  const double breathOffset = 0.5 * double(w - 1) + double(2 * (900 / 2));
  for (double& s : starts) s += breathOffset;

  struct Point {
    double interval, c, s;
  };
  std::vector<Point> points;
  size_t breath = 0;
  for (size_t b = 1; b < beats.size(); ++b) {
    const double mid = 0.5 * (beats[b] + beats[b - 1]);
    while (breath + 1 < starts.size() && starts[breath + 1] <= mid) ++breath;
    if (breath + 1 >= starts.size() || starts[breath] > mid) continue;
    const double phase = (mid - starts[breath]) / (starts[breath + 1] - starts[breath]);
    points.push_back({beats[b] - beats[b - 1], std::cos(6.283185307179586 * phase), std::sin(6.283185307179586 * phase)});
  }
  // Normal equations of the three-term fit.
  double a[3][4] = {};
  for (const Point& p : points) {
    const double x[3] = {1.0, p.c, p.s};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) a[i][j] += x[i] * x[j];
      a[i][3] += x[i] * p.interval;
    }
  }
  for (int i = 0; i < 3; ++i)
    for (int k = i + 1; k < 3; ++k) {
      const double f = a[k][i] / a[i][i];
      for (int j = i; j < 4; ++j) a[k][j] -= f * a[i][j];
    }
  double c[3];
  for (int i = 2; i >= 0; --i) {
    double v = a[i][3];
    for (int j = i + 1; j < 3; ++j) v -= a[i][j] * c[j];
    c[i] = v / a[i][i];
  }
  Rhythm r;
  r.intervals = points.size();
  const double amplitude = std::hypot(c[1], c[2]);
  r.depth = 2.0 * amplitude / c[0];
  // c1 cos + c2 sin peaks at atan2(c2, c1); the shortest interval is half a breath away.
  double at = std::atan2(c[2], c[1]) / 6.283185307179586 + 0.5;
  r.shortestAt = at - std::floor(at);
  double sum = 0.0;
  for (size_t i = 1; i < points.size(); ++i) {
    const auto left = [&](const Point& p) { return p.interval - (c[0] + c[1] * p.c + c[2] * p.s); };
    const double d = left(points[i]) - left(points[i - 1]);
    sum += d * d;
  }
  r.jitter = std::sqrt(sum / double(points.size() - 1) / 2.0) / c[0];
  return r;
}

class SimHeartRhythm : public ::testing::TestWithParam<RhythmCase> {};

TEST_P(SimHeartRhythm, IntervalsSwingWithTheBreathingAndSpreadAsConfigured) {
  const RhythmCase c = GetParam();
  SubjectParams p = typicalSubject(c.kind, c.awake, c.family);
  p.motionBouts = 0.0;  // quiet signals for the measures
  if (c.byEvent) {
    SubjectEvent e;
    e.type = SubjectEvent::Type::HeartRhythm;
    e.at = 1.0;
    e.ramp = 2.0;
    e.sinusArrhythmia = c.arrhythmia;
    e.beatJitter = c.jitter;
    p.events.push_back(e);
  } else {
    if (c.arrhythmia >= 0) p.sinusArrhythmia = c.arrhythmia;
    if (c.jitter >= 0) p.beatJitter = c.jitter;
  }
  const double depth = c.arrhythmia >= 0 ? c.arrhythmia : p.sinusArrhythmia;
  const double jitter = c.jitter >= 0 ? c.jitter : p.beatJitter;
  Rig rig(p);
  rig.drives(c.redDrive, c.irDrive);
  rig.word(c.code, c.code, 1);
  const Capture cap = scan(*rig.board, 8.0, 90.0);
  const std::vector<double> ac(cap.irAc.begin(), cap.irAc.end());
  const double beatLag = repeatPeriod(ac, 12, 120);
  ASSERT_GT(beatLag, 0.0);
  const Rhythm r = measure(cap, beatLag);
  std::printf("[rhythm] %-24s depth %.4f for %.4f, shortest at %.2f, jitter %.4f for %.4f (%zu intervals)\n", c.name,
              r.depth, depth, r.shortestAt, r.jitter, jitter, r.intervals);
  ASSERT_GT(r.intervals, size_t(90.0 * p.heartRate / 60.0 * 0.9));
  EXPECT_NEAR(r.depth, depth, 0.15 * depth + 0.0015);
  // The breath's phase, read from the light, wanders a little from the subject's own: a share of
  // a strong swing stays in what the fit leaves.
  EXPECT_NEAR(r.jitter, jitter, 0.1 * jitter + 0.001 + 0.03 * depth);
  // Shorter intervals while breathing in (the first 38 % of the breath).
  if (depth >= 0.01) {
    EXPECT_GT(r.shortestAt, 0.05);
    EXPECT_LT(r.shortestAt, 0.38);
  }
}

using K = SubjectKind;
using F = SensorFamily;
INSTANTIATE_TEST_SUITE_P(
    KindsAndDepths, SimHeartRhythm,
    ::testing::Values(RhythmCase{"adult mouse", K::AdultMouse, false, F::SmallCollar, 0.3, 0.1, 3, -1, -1},
                      RhythmCase{"adult mouse awake", K::AdultMouse, true, F::SmallCollar, 0.3, 0.1, 3, -1, -1},
                      RhythmCase{"neonatal mouse", K::NeonatalMouse, false, F::SmallThroat, 0.2, 0.07, 3, -1, -1},
                      RhythmCase{"medium rat", K::MediumRat, false, F::RatCollar, 1.0, 1.0, 3, -1, -1},
                      RhythmCase{"large rat awake", K::LargeRat, true, F::RatThroat, 1.0, 1.0, 3, -1, -1},
                      RhythmCase{"mouse strong", K::AdultMouse, false, F::SmallCollar, 0.3, 0.1, 3, 0.10, 0.03},
                      RhythmCase{"rat arrhythmia alone", K::MediumRat, false, F::RatCollar, 1.0, 1.0, 3, 0.05, 0.0},
                      RhythmCase{"mouse jitter alone", K::AdultMouse, false, F::Thigh, 1.0, 1.0, 2, 0.0, 0.02},
                      RhythmCase{"mouse strong by event", K::AdultMouse, false, F::SmallCollar, 0.3, 0.1, 3, 0.10, 0.03,
                                 true}),
    [](const ::testing::TestParamInfo<RhythmCase>& i) {
      std::string n = i.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace
