// Scripted events as they show in the generated signals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SignalMeasures.h"
#include "SimDrivers.h"

namespace {

using namespace simtest;

// A mouse on a collar sensor, scanned from 0 to `seconds` with the collar set-up.
struct EventRun {
  Rig rig;
  Capture cap;
  EventRun(const SubjectEvent& e, double seconds) : rig(withEvent(e)) {
    rig.drives(0.3, 0.1);
    rig.word(3, 3, 1);
    cap = scan(*rig.board, 0.0, seconds);
  }
  static SubjectParams withEvent(const SubjectEvent& e) {
    SubjectParams p = typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar);
    p.events = {e};
    return p;
  }
  std::vector<float> slice(const std::vector<float>& v, double from, double to) const {
    return {v.begin() + std::ptrdiff_t(from * 300), v.begin() + std::ptrdiff_t(to * 300)};
  }
  // Mean calibrated per-beat SpO2 of the beats between two times.
  double spo2(double from, double to) const {
    double sum = 0.0;
    int n = 0;
    for (const BeatRecord& b : rig.bank->subject(1).recentBeats()) {
      if (b.start < from || b.start + b.period > to) continue;
      const auto first = size_t(std::ceil(b.start * 300.0)), last = size_t(std::floor((b.start + b.period) * 300.0));
      sum += calibrate(SensorFamily::SmallCollar, beatSpo2(cap, first, last, 3, 3));
      ++n;
    }
    return n > 0 ? sum / n : -1.0;
  }
};

double relativeSpread(const std::vector<float>& v) {
  const double m = mean(v);
  double var = 0.0;
  for (float x : v) var += (x - m) * (x - m);
  return std::sqrt(var / double(v.size())) / std::abs(m);
}

double span(const std::vector<float>& v) {
  const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  return *hi - *lo;
}

SubjectEvent event(SubjectEvent::Type type, double at, double duration) {
  SubjectEvent e;
  e.type = type;
  e.at = at;
  e.duration = duration;
  return e;
}

TEST(SimEvents, MotionDisturbsDcAndAcHeavily) {
  SubjectEvent e = event(SubjectEvent::Type::Motion, 6.0, 4.0);
  e.strength = 0.4;
  const EventRun run(e, 14.0);
  EXPECT_LT(relativeSpread(run.slice(run.cap.irDc, 1, 5.5)), 0.01);
  EXPECT_GT(relativeSpread(run.slice(run.cap.irDc, 7, 9.5)), 0.1);
  EXPECT_GT(relativeSpread(run.slice(run.cap.redDc, 7, 9.5)), 0.1);
  EXPECT_LT(span(run.slice(run.cap.irAc, 1, 5.5)), 3.0);
  EXPECT_GE(span(run.slice(run.cap.irAc, 7, 9.5)), 9.8);  // from rail to rail
  // Afterwards the signal is quiet again.
  EXPECT_LT(relativeSpread(run.slice(run.cap.irDc, 11.5, 14)), 0.01);
}

TEST(SimEvents, ASlippingSensorLosesTheLight) {
  // The coupling's memory of the lost level lasts as long as its response (under 7 s).
  const EventRun run(event(SubjectEvent::Type::Slip, 6.0, kForever), 18.0);
  const double before = mean(run.slice(run.cap.irDc, 1, 5.5)) + 0.0068;
  const double after = mean(run.slice(run.cap.irDc, 8, 12)) + 0.0068;
  EXPECT_LT(after, 0.05 * before);
  EXPECT_LT(span(run.slice(run.cap.irAc, 13.5, 18)), 0.05 * span(run.slice(run.cap.irAc, 1, 5.5)));
}

TEST(SimEvents, ApneaStopsTheBreathing) {
  const EventRun run(event(SubjectEvent::Type::Apnea, 10.0, 10.0), 30.0);
  // The breathing swing of the DC once the pulse is averaged out over two beats.
  auto breathing = [&](double from, double to) {
    const std::vector<double> slow = movingAverage(run.slice(run.cap.irDc, from, to), 66);
    const double m = std::accumulate(slow.begin(), slow.end(), 0.0) / double(slow.size());
    double var = 0.0;
    for (double x : slow) var += (x - m) * (x - m);
    return std::sqrt(var / double(slow.size()));
  };
  const double before = breathing(2, 9), during = breathing(12, 19), after = breathing(23, 30);
  EXPECT_LT(during, 0.3 * before);
  EXPECT_GT(after, 0.7 * before);
}

TEST(SimEvents, DesaturationLowersThePerBeatSpo2) {
  SubjectEvent e = event(SubjectEvent::Type::Desaturation, 5.0, 15.0);
  e.spo2 = 82.0;
  e.ramp = 3.0;
  const EventRun run(e, 30.0);
  const double baseline = run.rig.bank->subject(1).params().spo2;
  EXPECT_NEAR(run.spo2(1, 5), baseline, 1.0);
  EXPECT_NEAR(run.spo2(9, 19), 82.0, 1.0);
  EXPECT_NEAR(run.spo2(25, 30), baseline, 1.0);
}

TEST(SimEvents, ARateChangeShowsInTheHeartAndBreathRates) {
  SubjectEvent e = event(SubjectEvent::Type::RateChange, 5.0, kForever);
  e.heartRate = 420.0;
  e.breathRate = 60.0;
  e.ramp = 2.0;
  const EventRun run(e, 40.0);
  auto ac = run.slice(run.cap.irAc, 10, 40);
  const double lag = repeatPeriod(std::vector<double>(ac.begin(), ac.end()), 15, 120);
  EXPECT_NEAR(18000.0 / lag, 420.0, 0.03 * 420.0);
  const double breathLag = repeatPeriod(movingAverage(run.slice(run.cap.irDc, 10, 40), int(std::lround(lag))), 45, 900);
  EXPECT_NEAR(18000.0 / breathLag, 60.0, 0.06 * 60.0);
}

}  // namespace
