// The AC coupling as the AC channels show it: a causal filter whose magnitude is the coupling's
// modelled response, for a level step as for the pulse.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "SimDrivers.h"

namespace {

using namespace simtest;

// The coupling's modelled response as its description gives it.
double modelledResponse(double f) {
  const double e1 = std::exp(-1.52 * f), e2 = std::exp(-0.52 * f), e3 = std::exp(-2.47 * f);
  const double den = ((1 - 0.81) * e2 + 0.81 * e1) * 2.35 + 1 + (1 - 2.35) * e3;
  return 2 / den - 1;
}

// A dark, still, noiseless subject with no pulse or breathing: only the LED level moves.
SubjectParams stillLight() {
  SubjectParams p = steady(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar));
  p.pulseDistention = 0.0;
  p.breathDistention = 0.0;
  return p;
}

struct StepRun {
  std::vector<double> ac;  // red AC over its gain, from the sample the step acts on
  std::vector<double> before;
  double step = 0.0;       // volts of DC
};

StepRun redDriveStep(bool zeroPhase) {
  const SubjectParams p = stillLight();
  std::vector<Subject> list;
  list.emplace_back(p, 3);
  auto bank = std::make_shared<SubjectBank>(std::move(list), false);
  OximeterConfig c;
  c.noiseVolts = 0.0;
  c.inputNoiseVolts = 0.0;
  c.mainsVolts = 0.0;
  c.zeroPhaseCoupling = zeroPhase;
  OximeterBoard board(c, bank);
  board.analogOut(0, 0, 0.3f, at(0));
  board.analogOut(1, 0, 0.1f, at(0));
  sendWord(board, wordEntries(7, 7, 1, false), at(0));  // lowest gains: red 16
  board.startScan(300, 217, at(0));
  const double stepAt = 2000.5 / 300.0;  // in the middle of sample 2000
  board.analogOut(0, 0, 0.35f, at(stepAt));
  StepRun r;
  r.step = (double(0.35f) - double(0.3f)) * p.lightRed;
  core::Matrix<float> m;
  int32_t status = 0;
  for (int k = 1; k <= 30; ++k) {
    EXPECT_TRUE(board.readBlock(m, status, at(k * 217 / 300.0)));
    for (int i = 0; i < m.cols; ++i) {
      const int n = (k - 1) * 217 + i;
      (n < 2000 ? r.before : r.ac).push_back(m(1, i) / 16.0);
    }
  }
  return r;
}

TEST(SimAcCoupling, ALevelStepPassesAsTheModelledResponse) {
  for (bool zeroPhase : {false, true}) {
    SCOPED_TRACE(zeroPhase ? "zero-phase pulse, level steps through the filter" : "minimum phase");
    const StepRun r = redDriveStep(zeroPhase);
    // Causal: nothing before the step.
    for (size_t i = 1000; i < r.before.size(); ++i) ASSERT_NEAR(r.before[i], 0.0, 1e-3) << "sample " << i;
    // The step's derivative is the filter's impulse response: its spectrum is the response.
    for (double f : {0.3, 1.0, 2.0, 5.0, 10.0}) {
      const double w = 6.283185307179586 * f / 300.0;
      std::complex<double> sum = 0.0;
      for (size_t n = 0; n < r.ac.size(); ++n) sum += r.ac[n] * std::polar(1.0, -w * double(n));
      const double magnitude = std::abs((1.0 - std::polar(1.0, -w)) * sum) / r.step;
      EXPECT_NEAR(magnitude, modelledResponse(f), 0.01 * modelledResponse(f)) << f << " Hz";
    }
    // It jumps almost by the whole step, undershoots while the low frequencies catch up, and has
    // settled once the filter's response is over (7 s).
    EXPECT_GT(r.ac[0], 0.9 * r.step);
    EXPECT_LT(*std::min_element(r.ac.begin(), r.ac.begin() + 150), -0.05 * r.step);
    for (size_t n = 2100; n < r.ac.size(); ++n) ASSERT_NEAR(r.ac[n], 0.0, 1e-3 * r.step) << "sample " << n;
  }
}

}  // namespace
