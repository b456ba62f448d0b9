/*
 * Turns a function of phase into a short Fourier series and sums such series at a given phase. The
 * two named shapes are built on first request through harmonicsOf and kept until the program ends,
 * so callers may hold the references they get. A reader either applies two sets of weights at each
 * call, or folds one set into a PlainSeries beforehand and sums that in two lanes.
 */
#include "platform/daq/sim/Waveform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

namespace daq::sim {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr int kPoints = 1024;
}  // namespace

// Correlates 1024 evenly spaced samples with each harmonic. Phase 1 is not sampled because it is
// phase 0 of the next period and would count twice.
HarmonicShape harmonicsOf(const std::function<double(double)>& shape, int count) {
  HarmonicShape h;
  h.count = std::clamp(count, 1, kMaxHarmonics);
  std::array<double, kPoints> v{};
  for (int n = 0; n < kPoints; ++n) v[size_t(n)] = shape(double(n) / kPoints);
  double mean = 0.0;
  for (double x : v) mean += x;
  h.mean = mean / kPoints;
  for (int k = 1; k <= h.count; ++k) {
    double c = 0.0, s = 0.0;
    for (int n = 0; n < kPoints; ++n) {
      const double a = kTwoPi * k * n / kPoints;
      c += v[size_t(n)] * std::cos(a);
      s += v[size_t(n)] * std::sin(a);
    }
    h.cosine[size_t(k - 1)] = 2.0 * c / kPoints;
    h.sine[size_t(k - 1)] = 2.0 * s / kPoints;
  }
  // Normalise the truncated series to span 0..1.
  HarmonicWeights ones{};
  ones.fill(1.0);
  double lo = 1e300, hi = -1e300;
  for (int n = 0; n < kPoints; ++n) {
    const double x = evaluate(h, double(n) / kPoints, ones, ones).plain;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  // Only the mean takes the shift, since an offset does not touch the harmonics. With lo -0.1, hi
  // 1.1 and mean 0.5, the scale is 1/1.2 and the mean stays (0.5 + 0.1)/1.2 = 0.5.
  const double scale = 1.0 / (hi - lo);
  h.mean = (h.mean - lo) * scale;
  for (int k = 0; k < h.count; ++k) {
    h.cosine[size_t(k)] *= scale;
    h.sine[size_t(k)] *= scale;
  }
  return h;
}

const HarmonicShape& pulseShape(double upstroke) {
  static std::mutex mutex;
  static std::map<int, HarmonicShape> shapes;
  // An integer key lets nearly equal upstrokes share an entry: 0.123 gives 24.6, rounded to 25, so
  // the shape is built for 0.125. Keys run from 10 to 120.
  const int key = int(std::lround(std::clamp(upstroke, 0.05, 0.6) * 200.0));
  // Held while a shape is built, so two threads cannot build the same one. The reference outlives
  // the lock because map insertions do not move existing entries.
  const std::lock_guard<std::mutex> lock(mutex);
  auto it = shapes.find(key);
  if (it == shapes.end()) {
    const double rise = key / 200.0;
    it = shapes
             .emplace(key, harmonicsOf(
                               [rise](double p) {
                                 // A half cosine climbs from 0 to 1; the decay and its bump both
                                 // reach 0 at u = 1, so the beat joins the next without a jump.
                                 if (p < rise) return 0.5 * (1.0 - std::cos(3.141592653589793 * p / rise));
                                 const double u = (p - rise) / (1.0 - rise);
                                 const double dicrotic = 0.07 * std::exp(-std::pow((u - 0.32) / 0.07, 2));
                                 return std::pow(1.0 - u, 1.6) + dicrotic * (1.0 - u);
                               },
                               10))
             .first;
  }
  return it->second;
}

const HarmonicShape& breathShape() {
  static const HarmonicShape shape = harmonicsOf(
      [](double p) {
        constexpr double inspiration = 0.38;
        if (p < inspiration) return 0.5 * (1.0 - std::cos(3.141592653589793 * p / inspiration));
        return 0.5 * (1.0 + std::cos(3.141592653589793 * (p - inspiration) / (1.0 - inspiration)));
      },
      6);
  return shape;
}

SeriesValue evaluate(const HarmonicShape& s, double phase, const HarmonicWeights& plainWeights,
                     const HarmonicWeights& weights) {
  return evaluate(s, std::cos(kTwoPi * phase), std::sin(kTwoPi * phase), plainWeights, weights);
}

// Harmonic k + 1 from harmonic k by the angle-addition formulas: one sin and cos a series.
SeriesValue evaluate(const HarmonicShape& s, double c1, double s1, const HarmonicWeights& plainWeights,
                     const HarmonicWeights& weights) {
  double ck = c1, sk = s1, plain = s.mean, shaped = 0.0;
  for (int k = 0; k < s.count; ++k) {
    const double term = s.cosine[size_t(k)] * ck + s.sine[size_t(k)] * sk;
    plain += plainWeights[size_t(k)] * term;
    shaped += weights[size_t(k)] * term;
    // The new cosine waits in cn because the sine line still needs the old one.
    const double cn = ck * c1 - sk * s1;
    sk = sk * c1 + ck * s1;
    ck = cn;
  }
  return {plain, shaped};
}

PlainSeries plainSeries(const HarmonicShape& s, const HarmonicWeights& plainWeights) {
  PlainSeries p;
  p.count = s.count;
  p.mean = s.mean;
  for (int k = 0; k < s.count; ++k) {
    p.coefficients[size_t(2 * k)] = plainWeights[size_t(k)] * s.cosine[size_t(k)];
    p.coefficients[size_t(2 * k + 1)] = plainWeights[size_t(k)] * s.sine[size_t(k)];
  }
  return p;
}

// Cosine and sine of harmonic k side by side in two lanes, turned on to harmonic k + 1 together.
double evaluate(const PlainSeries& s, double c1, double s1) {
  typedef double Pair __attribute__((vector_size(16)));
  const Pair turnCos = {c1, c1}, turnSin = {-s1, s1};
  Pair harmonic = {c1, s1}, sum = {0.0, 0.0};
  for (int k = 0; k < s.count; ++k) {
    Pair coefficients;
    // Copied rather than read through a Pair pointer, as the array need not be aligned to 16
    // bytes.
    std::memcpy(&coefficients, s.coefficients.data() + 2 * k, sizeof coefficients);
    sum += coefficients * harmonic;
    const Pair swapped = {harmonic[1], harmonic[0]};
    // Lane 0 becomes ck * c1 - sk * s1 and lane 1 sk * c1 + ck * s1, the same turn as in the
    // scalar version.
    harmonic = harmonic * turnCos + swapped * turnSin;
  }
  return s.mean + (sum[0] + sum[1]);
}

}  // namespace daq::sim
