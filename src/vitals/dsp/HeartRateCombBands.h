#pragma once
// Where the heart-rate comb puts its pass bands: around a known rate R, three bands of width
// 2D at R, 2R and 3R; without one, a single wide band from below R to well above it. Rates in
// beats per minute; cut-offs in cycles per sample at 300 samples per second.
#include <array>
#include <cstdint>

namespace vantrel::dsp {

// Four bins of the long heart-rate spectrum, beats per minute.
inline constexpr float kCombBinAllowance = 70.3125f;

// The comb's band width B(R), the line through (120, low) and (900, high), not clamped.
float combBandwidth(float rate, float low, float high);
// Half the width of each band: (70.3125 + B) / 2.
float combHalfWidth(float bandwidth);
// A rate in beats per minute as cycles per sample.
double rateToCyclesPerSample(double perMinute);

struct CombBands {
  bool comb = false;  // three bands; else the wide band [Fc, LPFc]
  float R = 0;
  float B = 0;
  float D = 0;
  std::array<double, 3> lower{}, upper{};  // cycles per sample, harmonic 1 to 3
  double Fc = 0, LPFc = 0;
  bool operator==(const CombBands&) const = default;
};

struct CombInputs {
  bool held = false;         // a golden heart-rate hold is in force
  float heldRate = 0;
  int32_t holdCount = 0;
  int32_t holdReload = 0;
  float fftRate = 0;
  bool fftValid = false;
};

CombBands combBands(const CombInputs& in);

}  // namespace vantrel::dsp
