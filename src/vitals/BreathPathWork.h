#pragma once
// The breath path's working arrays, sized once with the engine window: each call zeroes what it
// needs instead of allocating. The sizes follow from the hub's breath window (upper index 1024):
// a 257-sample step, a 4096-point spectrum, 2049 magnitudes and 1025-sample output series.
#include <array>
#include <cstdint>

#include "platform/core/Value.h"

namespace vantrel {

struct BreathPathWork {
  static constexpr int32_t kWindowUpper = 1024;
  static constexpr int32_t kStep = kWindowUpper / 4 + 1;      // 257
  static constexpr int32_t kPoints = 4 * kWindowUpper;        // 4096
  static constexpr int32_t kMagnitudes = 2 * kWindowUpper + 1;  // bins 0 to 2048
  static constexpr int32_t kHistoryNewest = 4095;
  static constexpr int32_t kSliceStart = 769;  // 2048 - (1024 + 255)
  static constexpr int32_t kKernelDelay = kPoints / 2;  // of the 11 kernel passes, circularly

  using Complex = std::array<double, kPoints + 1>;
  using Magnitude = std::array<float, kMagnitudes>;
  using Series = std::array<double, kWindowUpper + 1>;

  Complex BreathRe{}, BreathIm{};          // BreathSpectrum
  Complex DistentionRe{}, DistentionIm{};  // DistentionSpectrum
  Complex ExtraRe{}, ExtraIm{};            // ExtraSpectrum
  Magnitude RawMagnitude{}, BreathMagnitude{}, DistentionMagnitude{};
  // The transforms of the band-pass kernels (ExtraKernel, BreathKernel, DistentionKernel) last
  // designed, each with the edges it was designed for. A kernel is a pure function of its
  // edges, so one found here is the kernel designed anew; the heart rate read on its grid of
  // whole-sample periods moves back and forth between a few values, and so do the edges.
  struct KernelSlot {
    Complex re{}, im{};
    double Fc = 0, LPFc = 0, pi = 0;
    uint64_t lastUse = 0;  // the call count when last used; the oldest makes room
    bool designed = false;
  };
  static constexpr size_t kKernelsKept = 6;  // twice the kernels of one call
  std::array<KernelSlot, kKernelsKept> Kernels;
  uint64_t KernelUses = 0;
  void forgetKernels() {
    for (KernelSlot& k : Kernels) k.designed = false;
  }
  Series BreathSignal{}, WOBSignal{}, extradisplay{};
  // The three magnitudes as the developer scopes take them, one row each.
  core::Matrix<float> ShownBreath{1, kMagnitudes}, ShownRaw{1, kMagnitudes}, ShownDistention{1, kMagnitudes};

  // The time-domain Hamming weights over 4095, and U and W tabulated for the pair and state of
  // the last call (recomputed only when they change).
  std::array<double, kPoints + 1> Hamming{};
  std::array<double, kWindowUpper * 2 + 1> U{}, W{};
  double TabulatedA = 0, TabulatedB = 0;
  float TabulatedS = 0;
  double HammingPi = 0;  // the value of pi the weights were computed with

  // The side data of the samples in the three series: DC level (V) and rail-free count.
  std::array<float, kWindowUpper + 1> SideDC{}, SideRailFree{};

  // Detector working data: thresholds per position and the extremum tables (value, position,
  // DC level per row, N + 1 rows).
  std::array<float, kWindowUpper> PeakThreshold{}, ValleyThreshold{};
  std::array<double, kWindowUpper * 3> PeakTable{}, ValleyTable{};
};

}  // namespace vantrel
