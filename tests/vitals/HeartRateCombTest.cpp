// The heart-rate comb on the AC spectra: which kernel it builds, how many times it applies
// it, and when the conditioning runs it at all.
#include <gtest/gtest.h>

#include <complex>
#include <numeric>
#include <vector>

#include "monitor/Form12.h"
#include "monitor/Form4.h"
#include "VitalsRig.h"

namespace vantrel {
namespace {

using test::VitalsRig;

// Band width and half-width of the comb at R from its anchors, beats per minute.
double halfWidth(double R, double low, double high) {
  const double B = low + (R - 120) * (high - low) / 780;
  return (70.3125 + B) / 2;
}

std::vector<double> bandPass(double fromPerMinute, double toPerMinute) {
  const auto lo = test::referenceLowPass(fromPerMinute / 18000);
  const auto hi = test::referenceLowPass(toPerMinute / 18000);
  std::vector<double> k(lo.size());
  for (size_t i = 0; i < k.size(); ++i) k[i] = hi[i] - lo[i];
  return k;
}

std::vector<double> comb(double R, double D) {
  std::vector<double> k(1025, 0.0);
  for (int h = 1; h <= 3; ++h) {
    const auto band = bandPass(h * R - D, h * R + D);
    for (size_t i = 0; i < k.size(); ++i) k[i] += band[i];
  }
  return k;
}

TEST(HeartRateComb, KernelAroundTheHeldOrTrustedRate) {
  struct {
    const char* name;
    bool held;
    float heldRate;
    int32_t holdCount;
    float fftHR;
    bool valid;
    std::vector<double> kernel;
  } cases[] = {
      {"fresh hold", true, 600, 2000, 300, false, comb(600, halfWidth(600, 35, 150))},
      {"hold running down", true, 600, 1744, 300, true, comb(600, halfWidth(600, 50, 200))},
      {"valid rate without a hold", false, 0, 0, 600, true, comb(600, halfWidth(600, 35, 150))},
      {"wide band above 200", false, 0, 0, 600, false,
       bandPass(0.75 * 600 - halfWidth(600, 35, 150), 3.25 * 600 + halfWidth(600, 35, 150))},
      {"wide band at 200", false, 0, 0, 200, false,
       bandPass(0.75 * 200 - halfWidth(200, 35, 150), 5.25 * 200 + halfWidth(200, 35, 150))},
  };
  // One system through all cases: the kernel follows each change of the bands.
  VitalsRig r;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    r.g.GoldenHRHeld = c.held;
    r.g.HeldGoldenHR = c.heldRate;
    r.g.GoldenHRHoldCount = c.holdCount;
    r.f1.FFTHR = c.fftHR;
    r.g.FFTHRValid = c.valid;
    r.h.act([&] { r.f1.HeartRateComb(); });
    const auto& shown = r.h.sys.Form12.CScope2.data();
    ASSERT_EQ(shown.cols, 1025);
    double sum = 0;
    for (int i = 0; i <= 1024; ++i) {
      ASSERT_NEAR(shown(0, i), c.kernel[size_t(i)], 2e-7) << i;
      sum += shown(0, i);
    }
    // Every band is a difference of unit-gain kernels: the comb passes no DC.
    EXPECT_NEAR(sum, 0.0, 1e-5);
  }
}

TEST(HeartRateComb, FilterTenTimesAppliesTheKernelElevenTimes) {
  VitalsRig r;
  r.f1.FFTHR = 600;
  r.g.FFTHRValid = true;
  auto unitSpectra = [&] {
    auto& c = r.f1.Conditioning;
    c.IRACReal.fill(1.0);
    c.IRACImag.fill(0.0);
    c.RedACReal.fill(0.5);
    c.RedACImag.fill(0.25);
  };
  r.h.sys.Form4.CheckBox5.setCheckValue(false);
  unitSpectra();
  r.h.act([&] { r.f1.HeartRateComb(); });
  std::vector<std::complex<double>> once(1025);
  for (size_t k = 0; k < once.size(); ++k) once[k] = {r.f1.Conditioning.IRACReal[k], r.f1.Conditioning.IRACImag[k]};

  r.h.sys.Form4.CheckBox5.setCheckValue(true);
  unitSpectra();
  r.h.act([&] { r.f1.HeartRateComb(); });
  const auto& c = r.f1.Conditioning;
  for (size_t k = 0; k < once.size(); ++k) {
    std::complex<double> p = 1.0;
    for (int i = 0; i < 11; ++i) p *= once[k];
    ASSERT_NEAR(c.IRACReal[k], p.real(), 1e-12) << k;
    ASSERT_NEAR(c.IRACImag[k], p.imag(), 1e-12) << k;
    const std::complex<double> red = std::complex<double>(0.5, 0.25) * p;
    ASSERT_NEAR(c.RedACReal[k], red.real(), 1e-12) << k;
    ASSERT_NEAR(c.RedACImag[k], red.imag(), 1e-12) << k;
  }
  // The kernel's spectrum: unit gain inside the first band, none at DC.
  EXPECT_NEAR(std::abs(once[34]), 1.0, 0.01);
  EXPECT_NEAR(std::abs(once[0]), 0.0, 1e-4);
}

TEST(HeartRateComb, RunsOnlyThroughTheOpenGateWithNewMethodChecked) {
  struct {
    float fftHR;
    bool newMethod;
    bool runs;
  } cases[] = {{600, true, true}, {600, false, false}, {79.9f, true, false}, {80, true, true}};
  for (const auto& c : cases) {
    VitalsRig r;
    r.h.sys.Form4.CheckBox3.setCheckValue(c.newMethod);
    r.f1.FFTHR = c.fftHR;
    r.deliverBlock(test::blockOf(0, [](int ch, int64_t n) { return ch < 2 ? std::sin(0.2 * double(n)) : 1.0; }));
    EXPECT_EQ(r.h.sys.Form12.CScope2.pointCount(), c.runs ? 1025 : 0) << c.fftHR << " " << c.newMethod;
  }
}

}  // namespace
}  // namespace vantrel
