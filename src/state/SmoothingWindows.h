#pragma once
// The sliding windows of recent results that the monitoring window's smoothing averages,
// oldest entry at index 0. The invalid flags are floats holding 1.0 (invalid) or 0.0.
#include <array>
#include <cstdint>

namespace vantrel {

struct SmoothingWindows {
  std::array<float, 100> SmoothPD{};       // pulse_amp
  std::array<float, 100> SmoothBD{};       // WOB
  std::array<float, 100> SmoothSpO2{};     // AveragedSpO2
  std::array<float, 100> SmoothBR{};       // BreathRate
  std::array<float, 100> SmoothSpO2Bad{};
  std::array<float, 100> SmoothBRBad{};
  std::array<float, 50> SmoothHR{};        // averagePulse
  std::array<float, 50> SmoothHRBad{};

  // Oldest entry the averages take in; at first only the newest. Only the smoothing moves them.
  int32_t SmoothWindowStart = 99;
  int32_t SmoothHRWindowStart = 49;
  // The last smoothed results.
  float SmoothedPD = 0, SmoothedBD = 0, SmoothedHR = 0, SmoothedSpO2 = 0, SmoothedBR = 0;

  // Every entry of the eight windows to 0.
  void clear() {
    for (auto* w : {&SmoothPD, &SmoothBD, &SmoothSpO2, &SmoothBR, &SmoothSpO2Bad, &SmoothBRBad}) w->fill(0);
    SmoothHR.fill(0);
    SmoothHRBad.fill(0);
  }
};

}  // namespace vantrel
