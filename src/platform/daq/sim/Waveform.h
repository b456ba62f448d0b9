#pragma once
// Periodic physiological waveforms as short Fourier series, so that the AC coupling's response
// can be applied to each harmonic on its own (as a magnitude, without phase shift).
#include <array>
#include <functional>

namespace daq::sim {

inline constexpr int kMaxHarmonics = 12;

struct HarmonicShape {
  int count = 0;  // harmonics in use, 1..kMaxHarmonics
  double mean = 0.0;
  std::array<double, kMaxHarmonics> cosine{}, sine{};
};

// The series of `shape` (a function of the phase 0..1), scaled so that the truncated series
// spans 0 to 1 over one period.
HarmonicShape harmonicsOf(const std::function<double(double)>& shape, int count);

// Arterial path length over one beat: a systolic rise of absorption taking the share `upstroke`
// of the beat (0.12 is ordinary), a slower diastolic decay with a small dicrotic wave. Shapes
// are made once per upstroke (to the nearest 0.005) and kept.
inline constexpr double kTypicalUpstroke = 0.12;
const HarmonicShape& pulseShape(double upstroke = kTypicalUpstroke);
// Path length over one breath: inspiration shorter than expiration.
const HarmonicShape& breathShape();

struct SeriesValue {
  double plain;   // the series itself (0..1)
  double shaped;  // its varying part, harmonic k weighted by `weights[k - 1]`
};
using HarmonicWeights = std::array<double, kMaxHarmonics>;
// `plainWeights` mask harmonics out of the plain series (those above the sampling limit).
SeriesValue evaluate(const HarmonicShape& s, double phase, const HarmonicWeights& plainWeights,
                     const HarmonicWeights& weights);
// The same from the cosine and sine of the fundamental's angle (2 pi times the phase), for a
// caller that has them at hand.
SeriesValue evaluate(const HarmonicShape& s, double cos1, double sin1, const HarmonicWeights& plainWeights,
                     const HarmonicWeights& weights);

// The plain series alone, its weights taken into the coefficients once (per beat or breath)
// rather than every sample: cosine and sine coefficient of each harmonic side by side.
struct PlainSeries {
  int count = 0;
  double mean = 0.0;
  std::array<double, 2 * kMaxHarmonics> coefficients{};
};
PlainSeries plainSeries(const HarmonicShape& s, const HarmonicWeights& plainWeights);
double evaluate(const PlainSeries& s, double cos1, double sin1);

}  // namespace daq::sim
