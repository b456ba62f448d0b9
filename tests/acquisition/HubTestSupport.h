#pragma once
// A system for the hub's tests: not started (no wiring, no boards), with the engine's start
// values, calibrated gains of 10 on every code and "Motion Rejection" on, fed with synthetic
// conditioned blocks set as User1's input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "monitor/Form4.h"
#include "platform/core/Value.h"
#include "shell/Form1.h"
#include "state/StartValues.h"
#include "support/Harness.h"

namespace vantrel::test {

// Rows of a conditioned block.
enum Row : int32_t { RawIRAC, RawRedAC, RawIRDC, RawRedDC, IRAC, RedAC, IRDC, RedDC, kConditionedRows = 14 };

// A pulse of `period` samples on both AC channels (a sine, peak at a quarter period), with
// steady DC levels; red lags infrared by `redLag` samples.
struct Pulse {
  double period = 40;
  double irAmplitude = 2.0;
  double redAmplitude = 0.848;
  double irDC = 2.0;
  double redDC = 2.0;
  double redLag = 0;
};

class HubTest : public ::testing::Test {
 protected:
  HubTest() {
    applyStartValuesA(f, g);
    applyStartValuesB(f, g);
    f.RedGainCal.fill(10.0f);
    f.IRGainCal.fill(10.0f);
    f.RedGainHistory.fill(10.0f);
    f.IRGainHistory.fill(10.0f);
    h.sys.Form4.CheckBox2.setCheckValue(true);
    g.SensorTypeFlags.choose(SensorType::SmallCollar);
    // The synthetic blocks are not meant to be light-controlled: Cruise Control would step the
    // drives and gains on them and hold the beat detection off with its waits.
    h.sys.Form4.Check9.setValue(vb::CheckBox::Unchecked);
  }

  // A block of `n` samples whose every row is given per global sample index.
  core::Matrix<double> block(int32_t n, const std::function<double(int32_t row, int64_t t)>& value) const {
    core::Matrix<double> b(kConditionedRows, n);
    for (int32_t r = 0; r < 8; ++r)
      for (int32_t i = 0; i < n; ++i) b(r, i) = value(r, sample + i);
    return b;
  }
  core::Matrix<double> pulseBlock(const Pulse& p, int32_t n = 217) const {
    return block(n, [&](int32_t row, int64_t t) {
      const double ir = p.irAmplitude * std::sin(2 * std::numbers::pi * double(t) / p.period);
      const double red = p.redAmplitude * std::sin(2 * std::numbers::pi * (double(t) - p.redLag) / p.period);
      switch (row % 4) {
        case RawIRAC: return ir;
        case RawRedAC: return red;
        case RawIRDC: return p.irDC;
        default: return p.redDC;
      }
    });
  }
  void run(const core::Matrix<double>& b) {
    f.User1.deliver("InputX", b);
    sample += b.cols;
  }
  void runPulse(const Pulse& p, int blocks) {
    for (int k = 0; k < blocks; ++k) run(pulseBlock(p));
  }

  Harness h{unstarted()};
  Form1& f = h.sys.Form1;
  Globals& g = h.sys.Globals;
  int64_t sample = 0;  // global index of the next sample
};

// The per-beat SpO2 of a beat with these peak-to-peak amplitudes, DC levels and gain, computed
// from the light intensities at its maximum and minimum, with the fixed coefficients.
inline double expectedSpO2(double redAmplitude, double irAmplitude, double redDC, double irDC, double gain) {
  const double red = std::log((redDC - redAmplitude / gain) / (redDC + redAmplitude / gain));
  const double ir = std::log((irDC - irAmplitude / gain) / (irDC + irAmplitude / gain));
  const double r = red / ir;
  return 100.0 * (0.81 - r * 0.24) / (r * (0.3 - 0.24) + 0.81 - 0.09);
}

}  // namespace vantrel::test
