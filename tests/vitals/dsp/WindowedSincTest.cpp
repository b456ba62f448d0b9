// The filter kernels: shape, symmetry and gain of each kind, and zeros for edges no design
// knows. Expected taps are computed here straight from the windowed-sinc formula.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "vitals/dsp/WindowedSinc.h"

namespace vantrel::dsp {
namespace {

constexpr double kPi = std::numbers::pi;

// The unit-gain low-pass of M + 1 taps, tap by tap from the formula.
std::vector<double> referenceLowPass(int M, double f) {
  std::vector<double> h(size_t(M) + 1);
  const int c = M / 2;
  for (int i = 0; i <= M; ++i) {
    const double s = i == c ? 2 * kPi * f : std::sin(2 * kPi * f * (i - c)) / (i - c);
    h[size_t(i)] = s * (0.54 - 0.46 * std::cos(2 * kPi * i / M));
  }
  const double sum = std::accumulate(h.begin(), h.end(), 0.0);
  for (double& t : h) t /= sum;
  return h;
}

struct KernelCase {
  const char* name;
  int M;
  double Fc, LPFc;
  double sum;  // the taps' sum
};

class KernelKinds : public ::testing::TestWithParam<KernelCase> {};

TEST_P(KernelKinds, AreSymmetricAboutTheCentreWithTheirGainAtZeroFrequency) {
  const KernelCase& k = GetParam();
  WindowedSincDesigner d(k.M);
  const auto taps = d.kernel(k.Fc, k.LPFc, kPi);
  ASSERT_EQ(taps.size(), size_t(k.M) + 1);
  const int c = k.M / 2;
  for (int m = 1; m <= c; ++m) ASSERT_NEAR(taps[size_t(c - m)], taps[size_t(c + m)], 1e-15) << m;
  EXPECT_NEAR(std::accumulate(taps.begin(), taps.end(), 0.0), k.sum, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    WindowedSinc, KernelKinds,
    ::testing::Values(KernelCase{"DcLowPass", 1024, 0, 1.0 / 360, 1.0}, KernelCase{"HighPass", 1024, 0.02, 0, 0.0},
                      KernelCase{"BandPass", 1024, 0.0201, 0.1132, 0.0},
                      KernelCase{"BreathBandPass", 4096, 10.0 / 18000, 958.0 / 18000, 0.0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(WindowedSinc, EachKindIsBuiltFromTheUnitGainLowPasses) {
  const int M = 1024;
  WindowedSincDesigner d(M);
  const double f1 = 0.0201, f2 = 0.1132;
  const auto L1 = referenceLowPass(M, f1);
  const auto L2 = referenceLowPass(M, f2);

  auto copy = [](std::span<const double> k) { return std::vector<double>(k.begin(), k.end()); };
  const std::vector<double> low = copy(d.kernel(0, f2, kPi));
  const std::vector<double> high = copy(d.kernel(f1, 0, kPi));
  const auto band = d.kernel(f1, f2, kPi);
  for (int i = 0; i <= M; ++i) {
    const double delta = i == M / 2 ? 1.0 : 0.0;
    ASSERT_NEAR(low[size_t(i)], L2[size_t(i)], 1e-15) << i;
    ASSERT_NEAR(high[size_t(i)], delta - L1[size_t(i)], 1e-15) << i;
    ASSERT_NEAR(band[size_t(i)], L2[size_t(i)] - L1[size_t(i)], 1e-15) << i;
  }
  // The low-pass's own last tap: the share of the gain the 1024-point transform leaves out.
  const auto dc = d.kernel(0, 1.0 / 360, kPi);
  EXPECT_NEAR(dc[1024], 2.3e-5, 0.05e-5);
  EXPECT_DOUBLE_EQ(dc[0], dc[1024]);
}

TEST(WindowedSinc, EdgesNoDesignKnowsGiveZeros) {
  struct {
    double Fc, LPFc;
  } bad[] = {{-0.001, 0.05}, {0.05, -0.001}, {0, 0}};
  WindowedSincDesigner d(1024);
  for (const auto& b : bad) {
    const auto taps = d.kernel(b.Fc, b.LPFc, kPi);
    ASSERT_EQ(taps.size(), 1025u);
    for (double t : taps) ASSERT_EQ(t, 0.0) << b.Fc << " " << b.LPFc;
  }
}

// A designer that has made other kernels before (sharing edges with this one, more of them
// than it keeps, or with another pi) gives the taps of a designer that made none.
TEST(WindowedSinc, EarlierDesignsLeaveNoTrace) {
  struct Design {
    double Fc, LPFc, pi;
  };
  const Design sequence[] = {
      {0.001, 0.05, kPi},  {0.001, 0.06, kPi},   {0.002, 0.06, kPi},  {0, 0.06, kPi},     {0.002, 0, kPi},
      {0.003, 0.07, kPi},  {0.004, 0.08, kPi},   {0.005, 0.09, kPi},  {0.006, 0.10, kPi}, {0.001, 0.05, kPi},
      {0.001, 0.05, 3.14}, {0.001, 0.05, kPi},   {0.06, 0.001, kPi},  {0.001, 0.06, kPi},
  };
  for (int M : {1024, 4096}) {
    WindowedSincDesigner used(M);
    for (const Design& d : sequence) {
      WindowedSincDesigner fresh(M);
      const auto expected = fresh.kernel(d.Fc, d.LPFc, d.pi);
      const std::vector<double> want(expected.begin(), expected.end());
      const auto got = used.kernel(d.Fc, d.LPFc, d.pi);
      ASSERT_EQ(got.size(), want.size());
      for (size_t i = 0; i < want.size(); ++i)
        ASSERT_EQ(got[i], want[i]) << "M " << M << " Fc " << d.Fc << " LPFc " << d.LPFc << " tap " << i;
    }
    const auto low = used.lowPass(0.02, kPi);
    const std::vector<double> ref = referenceLowPass(M, 0.02);
    for (size_t i = 0; i < ref.size(); ++i) ASSERT_NEAR(low[i], ref[i], 1e-12) << "M " << M << " tap " << i;
  }
}

// A band-pass whose lower sinc is kept in the very place its new upper sinc would be made:
// the upper one goes elsewhere, and the kernel is the one a fresh designer gives.
TEST(WindowedSinc, ANewSincNeverTakesThePlaceOfTheOneItIsCombinedWith) {
  const int M = 64;
  WindowedSincDesigner used(M);
  // Six sincs fill the places the designer keeps; the next one made goes to the first place,
  // where the sinc at 0.01 is kept.
  for (const auto& [lo, hi] : {std::pair{0.01, 0.02}, std::pair{0.03, 0.04}, std::pair{0.05, 0.06}})
    (void)used.kernel(lo, hi, kPi);
  const auto got = used.kernel(0.01, 0.07, kPi);
  WindowedSincDesigner fresh(M);
  const auto want = fresh.kernel(0.01, 0.07, kPi);
  for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "tap " << i;
}

// The sines come from a recurrence re-seeded every few steps, not one library call each: every
// tap stays within a few roundings of the sine computed directly, over the cut-offs the
// breath path and the conditioning use, the band's ends, and half-band lengths that are no
// multiple of the recurrence's stretch.
TEST(WindowedSinc, TheLowPassTapsMatchTheSinesComputedOneByOne) {
  struct Case {
    int M;
    double f;
  } cases[] = {{4096, 10.0 / 18000}, {4096, 958.0 / 18000}, {4096, 0.0201}, {4096, 0.2},   {4096, 0.49},
               {1024, 1.0 / 360},    {1024, 0.1132},        {1024, 0.45},   {100, 0.07},   {70, 0.3},
               {2, 0.1}};
  for (const Case& c : cases) {
    WindowedSincDesigner d(c.M);
    const auto taps = d.lowPass(c.f, kPi);
    const std::vector<double> ref = referenceLowPass(c.M, c.f);
    double largest = 0;
    for (double t : ref) largest = std::max(largest, std::abs(t));
    ASSERT_EQ(taps.size(), ref.size());
    for (size_t i = 0; i < ref.size(); ++i)
      ASSERT_NEAR(taps[i], ref[i], 1e-14 * largest) << "M " << c.M << " f " << c.f << " tap " << i;
  }
}

}  // namespace
}  // namespace vantrel::dsp
