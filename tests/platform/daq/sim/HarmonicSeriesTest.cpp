// The series of a shape, from its phase or from its fundamental's cosine and sine, and the plain
// series alone, against the sum worked harmonic by harmonic with std::cos and std::sin.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/daq/sim/Waveform.h"

namespace {

using namespace daq::sim;

constexpr double kTwoPi = 6.283185307179586;

// Every coefficient in use, of both signs and sizes, all twelve harmonics.
HarmonicShape fullShape() {
  HarmonicShape h;
  h.count = kMaxHarmonics;
  h.mean = 0.4;
  for (int k = 0; k < kMaxHarmonics; ++k) {
    h.cosine[size_t(k)] = 0.3 * std::cos(1.7 * k) / (k + 1);
    h.sine[size_t(k)] = -0.25 * std::sin(0.9 * k + 0.2) / (k + 1);
  }
  return h;
}

TEST(SimHarmonicSeries, MatchesTheSumHarmonicByHarmonic) {
  const std::vector<const HarmonicShape*> shapes{&pulseShape(), &pulseShape(0.3), &breathShape()};
  const HarmonicShape full = fullShape();
  HarmonicWeights plain{}, shaped{};
  for (int k = 0; k < kMaxHarmonics; ++k) {
    plain[size_t(k)] = k < 9 ? 1.0 : 0.0;  // the top harmonics masked out
    shaped[size_t(k)] = 0.2 + 0.07 * k;
  }
  for (const HarmonicShape* s : {shapes[0], shapes[1], shapes[2], &full}) {
    for (double phase : {0.0, 0.03, 0.25, 0.5, 0.618, 0.77, 0.999}) {
      double wantPlain = s->mean, wantShaped = 0.0;
      for (int k = 0; k < s->count; ++k) {
        const double a = kTwoPi * (k + 1) * phase;
        const double term = s->cosine[size_t(k)] * std::cos(a) + s->sine[size_t(k)] * std::sin(a);
        wantPlain += plain[size_t(k)] * term;
        wantShaped += shaped[size_t(k)] * term;
      }
      SCOPED_TRACE(::testing::Message() << s->count << " harmonics, phase " << phase);
      const double c1 = std::cos(kTwoPi * phase), s1 = std::sin(kTwoPi * phase);
      const SeriesValue byPhase = evaluate(*s, phase, plain, shaped);
      const SeriesValue byFundamental = evaluate(*s, c1, s1, plain, shaped);
      EXPECT_NEAR(byPhase.plain, wantPlain, 1e-13);
      EXPECT_NEAR(byPhase.shaped, wantShaped, 1e-13);
      EXPECT_NEAR(byFundamental.plain, wantPlain, 1e-13);
      EXPECT_NEAR(byFundamental.shaped, wantShaped, 1e-13);
      EXPECT_NEAR(evaluate(plainSeries(*s, plain), c1, s1), wantPlain, 1e-13);
    }
  }
}

}  // namespace
