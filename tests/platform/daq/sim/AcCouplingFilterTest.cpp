// The coupling's fast convolution against the plain sum over its taps, for inputs handed over in
// pieces of every sort of length (shorter, equal and longer than a partition, across several).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "platform/daq/sim/AcCoupling.h"

namespace {

using daq::sim::AcCoupling;

struct FilterCase {
  const char* name;
  std::vector<int> pieces;  // lengths handed to process() in turn, repeated to cover the input
  double level;             // primed level
  double rate;
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// A level with a step, a pulse-like tone, a slow swing and a fast one.
double input(int n, double level) {
  const double t = n / 300.0;
  return level + (n >= 900 ? 0.35 : 0.0) + 0.02 * std::sin(9.0 * t) + 0.3 * std::sin(0.4 * t + 1.0) +
         0.01 * std::cos(140.0 * t);
}

class AcCouplingFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(AcCouplingFilter, MatchesTheDirectConvolution) {
  const FilterCase& c = GetParam();
  constexpr int kSamples = 6000;  // past several partitions and the whole filter length
  const std::vector<double>& h = AcCoupling::taps(c.rate);
  ASSERT_EQ(int(h.size()), AcCoupling::kTaps);
  std::vector<double> x(kSamples);
  for (int n = 0; n < kSamples; ++n) x[size_t(n)] = input(n, c.level);

  AcCoupling filter(c.rate);
  filter.prime(c.level);
  std::vector<double> y = x;
  size_t piece = 0;
  for (int done = 0; done < kSamples;) {
    const int len = std::min(c.pieces[piece++ % c.pieces.size()], kSamples - done);
    filter.process(y.data() + done, len);
    done += len;
  }

  double scale = 0.0;
  for (double v : h) scale += std::abs(v);
  scale *= c.level + 1.0;
  for (int n = 0; n < kSamples; ++n) {
    double want = 0.0;
    for (int k = 0; k < AcCoupling::kTaps; ++k) want += h[size_t(k)] * (n - k >= 0 ? x[size_t(n - k)] : c.level);
    ASSERT_NEAR(y[size_t(n)], want, 1e-13 * scale) << "sample " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, AcCouplingFilter,
    ::testing::Values(FilterCase{"ScanBlocks", {217}, 2.5, 300.0}, FilterCase{"OneByOne", {1}, 0.0, 300.0},
                      FilterCase{"AroundThePartitions", {63, 64, 65, 511, 512, 513}, 4.0, 300.0},
                      FilterCase{"LongerThanTheFilter", {5000}, 1.0, 300.0},
                      FilterCase{"Mixed", {3, 300, 2049, 0, 64}, 3.2, 300.0},
                      FilterCase{"OtherRate", {100}, 1.5, 100.0}),
    [](const ::testing::TestParamInfo<FilterCase>& p) { return std::string(p.param.name); });

// Primed at a level, a filter that has run before forgets it: a constant input leaves nothing.
TEST(AcCouplingPriming, ForgetsThePast) {
  AcCoupling filter(300.0);
  std::vector<double> noise(1000);
  for (size_t n = 0; n < noise.size(); ++n) noise[n] = std::sin(0.37 * double(n * n));
  filter.process(noise.data(), int(noise.size()));
  filter.prime(3.0);
  std::vector<double> flat(3000, 3.0);
  filter.process(flat.data(), int(flat.size()));
  for (size_t n = 0; n < flat.size(); ++n) ASSERT_NEAR(flat[n], 0.0, 1e-12) << "sample " << n;
}

}  // namespace
