#pragma once
// A started system without boards on which the conditioning and heart-rate stages are run by
// handing their blocks the values the scan and the hub would, and the references the stages'
// results are checked against, computed here from the formulas.
#include <cmath>
#include <numbers>
#include <numeric>
#include <variant>
#include <vector>

#include "platform/core/Value.h"
#include "shell/Form1.h"
#include "support/Harness.h"

namespace vantrel::test {

inline constexpr double kPi = std::numbers::pi;
inline constexpr int32_t kBlock = 217;

struct VitalsRig {
  Harness h;
  Form1& f1;
  Globals& g;

  VitalsRig() : f1(h.sys.Form1), g(h.sys.Globals) {}

  // One scan block (4 channels) to the conditioning, as the wiring delivers it.
  void deliverBlock(const core::Matrix<float>& block) {
    h.act([&] { f1.User5.deliver("InputX", core::Value(block)); });
  }
  const core::Matrix<double>& output() const { return std::get<core::Matrix<double>>(f1.User5.output()); }
};

// A block whose channel c, sample j is fn(c, global sample index).
template <class F>
core::Matrix<float> blockOf(int64_t first, F fn) {
  core::Matrix<float> m(4, kBlock);
  for (int c = 0; c < 4; ++c)
    for (int j = 0; j < kBlock; ++j) m(c, j) = float(fn(c, first + j));
  return m;
}

// The unit-gain Hamming-windowed sinc low-pass of 1025 taps at f cycles per sample.
inline std::vector<double> referenceLowPass(double f, int M = 1024) {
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

// The time-domain Hamming weight of the conditioning.
inline double hammingWeight(int i) { return 0.54 - 0.46 * std::cos(2 * kPi * i / 1023); }

}  // namespace vantrel::test
