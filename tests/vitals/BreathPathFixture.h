#pragma once
// A started system on the simulated boards whose breath path a test drives by hand: the side
// data clear of the rail at a DC level of 2 V, and the infrared extinction coefficients the
// per-sample step would write.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "shell/Form1.h"
#include "support/Harness.h"

namespace vantrel::test {

inline constexpr double kTestPi = 3.14159265358979323846;

class BreathPathFixture : public ::testing::Test {
 protected:
  Harness h{simulatedBoards()};
  Form1& f1 = h.sys.Form1;
  Globals& g = h.sys.Globals;

  void SetUp() override {
    ASSERT_FALSE(h.ended());
    // The hub's side window (what the spectrum stage takes in) and the side data the detector
    // reads beside its series.
    f1.BreathAuxWindow[0].fill(2.0f);
    f1.BreathAuxWindow[2].fill(255.0f);
    f1.BreathWork.SideDC.fill(2.0f);
    f1.BreathWork.SideRailFree.fill(255.0f);
    f1.IREHb = 0.24f;
    f1.IREHbO2 = 0.3f;
    g.MaxBreathRate = 450;  // as every sensor button sets it
  }

  // A series of 1025 samples, the last one not a sample.
  using Series = std::array<double, 1025>;
  static Series sine(double amplitude, double period, double phase = 0) {
    Series s{};
    for (size_t k = 0; k < 1024; ++k) s[k] = amplitude * std::sin(2 * kTestPi * (double(k) + phase) / period);
    return s;
  }
  void detect(const Series& breath, const Series& wob) {
    f1.BreathWindowReady = true;
    Series extra{};
    f1.PeakAndValleyDetection(breath, wob, extra);
  }
  void detect(const Series& breath) { detect(breath, Series{}); }
};

}  // namespace vantrel::test
