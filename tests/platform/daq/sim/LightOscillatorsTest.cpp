// A subject asked for its light sample after sample (its sines turning on from one sample to the
// next) gives what a twin asked only now and then (its sines worked out afresh each time) gives,
// with and without events, motion, drift and the zero-phase coupling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/daq/sim/Subject.h"

namespace {

using namespace daq::sim;

// name becomes the test's suffix through the generator at the end, so each must be unique and hold
// only letters and digits; zeroPhase goes straight to light().
struct LightCase {
  const char* name;
  bool awake;
  bool events;
  bool zeroPhase;
};

// Drift is on in every case. The events start and end within the run, which goes from 0.25 s to
// about 10.25 s, and the motion from 2 s to 5 s begins after the rate change does at 1 s.
SubjectParams paramsOf(const LightCase& c) {
  SubjectParams p = typicalSubject(SubjectKind::AdultMouse, c.awake, SensorFamily::SmallCollar);
  p.lightDrift = 0.05;
  if (c.events) {
    SubjectEvent motion;
    motion.type = SubjectEvent::Type::Motion;
    motion.at = 2.0;
    motion.duration = 3.0;
    motion.strength = 0.05;
    SubjectEvent apnea;
    apnea.type = SubjectEvent::Type::Apnea;
    apnea.at = 6.0;
    apnea.duration = 2.0;
    SubjectEvent rate;
    rate.type = SubjectEvent::Type::RateChange;
    rate.at = 1.0;
    rate.heartRate = 650.0;
    rate.ramp = 3.0;
    p.events = {motion, apnea, rate};
  }
  return p;
}

// The tolerance is absolute for values up to 1 and relative above that: a wanted 4.0 allows 4e-12.
// ASSERT_NEAR returns from this helper alone, so the caller's loop goes on.
void expectClose(double got, double want, const char* what, int n) {
  ASSERT_NEAR(got, want, 1e-12 * std::max(1.0, std::abs(want))) << what << " at sample " << n;
}

class SimLightOscillators : public ::testing::TestWithParam<LightCase> {};

TEST_P(SimLightOscillators, MatchTheSinesWorkedAfresh) {
  const LightCase c = GetParam();
  const SubjectParams p = paramsOf(c);
  // Equal parameters and seed make the two subjects twins. Both must advance at every sample to
  // stay in the same state; only how often light() is called may differ.
  Subject everySample(p, 11), nowAndThen(p, 11);
  constexpr double kDt = 1.0 / 300.0;
  for (int n = 0; n < 3000; ++n) {
    const double t = 0.25 + n * kDt;
    everySample.advance(t, kDt);
    nowAndThen.advance(t, kDt);
    const LightSample a = everySample.light(t, c.zeroPhase);
    // The twin is asked at n = 3, 10, 17 and so on to 2999, 429 times in all. The other subject's
    // light() has to come before this skip, or its run from sample to sample would break.
    if (n % 7 != 3) continue;
    const LightSample b = nowAndThen.light(t, c.zeroPhase);
    for (size_t k = 0; k < 2; ++k) {
      expectClose(a.transmission[k], b.transmission[k], "transmission", n);
      expectClose(a.absorbance[k], b.absorbance[k], "absorbance", n);
      expectClose(a.acAbsorbance[k], b.acAbsorbance[k], "AC absorbance", n);
      expectClose(a.leakage[k], b.leakage[k], "leakage", n);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Subjects, SimLightOscillators,
                         ::testing::Values(LightCase{"Asleep", false, false, false},
                                           LightCase{"AsleepZeroPhase", false, false, true},
                                           LightCase{"AwakeWithEvents", true, true, false},
                                           LightCase{"AwakeWithEventsZeroPhase", true, true, true}),
                         [](const ::testing::TestParamInfo<LightCase>& i) { return std::string(i.param.name); });

}  // namespace
