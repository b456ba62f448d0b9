#include "vitals/dsp/BreathResponse.h"

#include <algorithm>
#include <cmath>

namespace vantrel::dsp {

double breathResponse(double f, double a, double b, float S) {
  return 2.0 / (1.0 + a * double(S) * std::exp(-0.91 * f) - b * std::exp(-3.3 * f)) - 1.0;
}

float breathStateFactor(bool awake) { return awake ? 1.0f : float(2.0 / 1.25 - 1.0); }

BreathResponsePair breathResponsePair(int32_t irGainCode) {
  if ((irGainCode & 2) != 0) return {1.45, 0.45};
  return {1.47, 0.47};
}

void tabulateBreathResponses(double a, double b, float S, std::span<double> U, std::span<double> W) {
  std::fill(U.begin(), U.begin() + kBreathHalf + 1, 0.0);
  std::fill(W.begin(), W.begin() + kBreathHalf + 1, 0.0);
  for (int32_t k = 2; k < kBreathHalf; ++k) {
    const double f = (300.0 / double(kBreathPoints)) * double(k);
    U[size_t(k)] = breathResponse(f, a, b, S);
    W[size_t(k)] = acCouplingResponse(f);
  }
}

void correctBreathSpectra(const BreathSpectra& s, std::span<const double> U, std::span<const double> W, float gain) {
  for (int32_t k = 2; k < kBreathHalf; ++k) {
    const auto i = size_t(k);
    const auto m = size_t(kBreathPoints - k);
    const double u = U[i];
    const double w = W[i];
    s.breathRe[i] /= u;
    s.breathIm[i] /= u;
    s.breathMagnitude[i] = float(double(s.rawMagnitude[i]) / u);
    if (gain != 0.0f) {
      s.distentionRe[i] = s.distentionRe[i] / w / double(gain);
      s.distentionIm[i] = s.distentionIm[i] / w / double(gain);
      s.distentionMagnitude[i] = float(double(s.breathMagnitude[i]) / w / double(gain));
    }
    s.extraRe[i] = s.breathRe[i];
    s.extraIm[i] = s.breathIm[i];
    s.breathRe[m] = s.breathRe[i];
    s.breathIm[m] = -s.breathIm[i];
    s.distentionRe[m] = s.distentionRe[i];
    s.distentionIm[m] = -s.distentionIm[i];
    s.extraRe[m] = s.extraRe[i];
    s.extraIm[m] = -s.extraIm[i];
  }
  if (gain == 0.0f) {
    std::fill(s.distentionRe.begin(), s.distentionRe.begin() + kBreathPoints + 1, 0.0);
    std::fill(s.distentionIm.begin(), s.distentionIm.begin() + kBreathPoints + 1, 0.0);
    std::fill(s.distentionMagnitude.begin(), s.distentionMagnitude.begin() + kBreathHalf + 1, 0.0f);
  }
}

}  // namespace vantrel::dsp
