// The rotating oscillator against std::sin and std::cos of the same angles, over long runs of
// steps of every size up to the sampling limit, and afresh (exactly) whenever the run breaks.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/daq/sim/Rotor.h"

namespace {

using daq::sim::Rotor;

constexpr double kTwoPi = 6.283185307179586;

struct RotorCase {
  double start, step;
  int steps;
};
void PrintTo(const RotorCase& c, std::ostream* os) { *os << "step " << c.step << " from " << c.start; }

class SimRotor : public ::testing::TestWithParam<RotorCase> {};

TEST_P(SimRotor, FollowsTheAnglesSineAndCosine) {
  const RotorCase c = GetParam();
  Rotor r;
  for (int m = 0; m < c.steps; ++m) {
    const double angle = c.start + double(m) * c.step;
    r.moveTo(angle, c.step, m > 0);
    // The angle itself is only good to its last bits: a few units of them, and a little more.
    const double tolerance = 1e-14 + 8.0 * 2.2e-16 * std::abs(angle);
    ASSERT_NEAR(r.sin(), std::sin(angle), tolerance) << "step " << m;
    ASSERT_NEAR(r.cos(), std::cos(angle), tolerance) << "step " << m;
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, SimRotor,
                         ::testing::Values(RotorCase{0.0, kTwoPi * 50.0 / 300.0, 3000},      // mains
                                           RotorCase{1.3, kTwoPi / 300.0 / 120.0, 5000},     // slow drift
                                           RotorCase{-2.0, kTwoPi * 140.0 / 300.0, 2000},    // near the limit
                                           RotorCase{300.0, kTwoPi * 9.0 / 300.0, 4000},     // a beat, late
                                           RotorCase{0.5, 3.141592653589793, 500}));          // half turns

// A break in the run, or a new step, starts afresh: the values are the library's own.
TEST(SimRotorReseed, ABreakOrANewStepGivesTheExactValues) {
  Rotor r;
  const double step = 0.05;
  for (int m = 0; m < 20; ++m) r.moveTo(0.7 + m * step, step, m > 0);
  struct {
    double angle, step;
    bool follows;
  } const moves[] = {{5.0, step, false}, {5.0 + 0.08, 0.08, true}, {-1.0, 0.08, false}};
  for (const auto& mv : moves) {
    r.moveTo(mv.angle, mv.step, mv.follows);
    EXPECT_EQ(r.sin(), std::sin(mv.angle)) << mv.angle;
    EXPECT_EQ(r.cos(), std::cos(mv.angle)) << mv.angle;
  }
}

// However long the run, every kReseed rotations the values are worked out afresh, so the
// rotation's rounding never builds up.
TEST(SimRotorReseed, StartsAfreshEveryFewDozenSteps) {
  Rotor r;
  const double step = 0.37;
  for (int m = 0; m <= 3 * (Rotor::kReseed + 1); ++m) {
    const double angle = 0.1 + m * step;
    r.moveTo(angle, step, m > 0);
    if (m % (Rotor::kReseed + 1) == 0) {
      EXPECT_EQ(r.sin(), std::sin(angle)) << "step " << m;
      EXPECT_EQ(r.cos(), std::cos(angle)) << "step " << m;
    }
  }
}

}  // namespace
