#pragma once
// The measurement chain's response as the breath path divides it out of its spectra, and the
// correction of the three breath spectra, over plain arrays on the 4096-point grid
// (bin k at k * 300 / 4096 Hz).
#include <cstdint>
#include <span>

#include "vitals/dsp/AcCouplingResponse.h"  // W(f), the AC coupling

namespace vantrel::dsp {

inline constexpr int32_t kBreathPoints = 4096;
inline constexpr int32_t kBreathHalf = kBreathPoints / 2;

// The breath response U(f) for the pair (a, b) and the state factor S (0.6 anesthetized,
// 1 awake), f in Hz.
double breathResponse(double f, double a, double b, float S);

// The state factor: 2 / 1.25 - 1 held in single precision while anesthetized, 1 when awake.
float breathStateFactor(bool awake);

// The pair (a, b) of the infrared gain code last sent (bit 1 of the code picks it).
struct BreathResponsePair {
  double a;
  double b;
};
BreathResponsePair breathResponsePair(int32_t irGainCode);

// U and W tabulated for bins 0 to 2048; only bins 2 to 2047 are filled (the rest 0).
void tabulateBreathResponses(double a, double b, float S, std::span<double> U, std::span<double> W);

// The three spectra and three magnitudes the correction works on: complex arrays of bins
// 0 to 4096, magnitudes of bins 0 to 2048.
struct BreathSpectra {
  std::span<double> breathRe, breathIm;
  std::span<double> distentionRe, distentionIm;
  std::span<double> extraRe, extraIm;
  std::span<const float> rawMagnitude;
  std::span<float> breathMagnitude, distentionMagnitude;
};

// For bins 2 to 2047: the breath spectrum divided by U, the distention spectrum by W and the
// gain, the extra spectrum a copy of the corrected breath spectrum, the magnitudes likewise,
// each bin mirrored as its conjugate into bin 4096 - k. Other bins are left as they are.
// A gain of 0 (an uncalibrated entry) zeroes the whole distention spectrum and magnitude:
// no distention can be measured without it.
void correctBreathSpectra(const BreathSpectra& s, std::span<const double> U, std::span<const double> W, float gain);

}  // namespace vantrel::dsp
