/*
 * Builds the response tables of the breath path and divides them out of its spectra. The gain code
 * picks a and b, the awake flag picks S, and these shape U, while W depends on frequency alone.
 * The tables must be filled before correctBreathSpectra runs, which overwrites its spectra in
 * place, so a second call would divide them again.
 */
#include "vitals/dsp/BreathResponse.h"

#include <algorithm>
#include <cmath>

namespace vantrel::dsp {

double breathResponse(double f, double a, double b, float S) {
  // With S = 1 both pairs from breathResponsePair give a - b = 1, hence a response of 0 at f = 0,
  // which cannot be divided by.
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
  // Bin by bin first, then the mirrors: the same quotients, in loops the processor can run
  // several bins at a time.
  double* __restrict br = s.breathRe.data();
  // The __restrict pointers promise that no array written here overlaps another one used in these
  // loops; overlapping spans would be undefined behaviour.
  double* __restrict bi = s.breathIm.data();
  double* __restrict dr = s.distentionRe.data();
  double* __restrict di = s.distentionIm.data();
  double* __restrict er = s.extraRe.data();
  double* __restrict ei = s.extraIm.data();
  const float* __restrict raw = s.rawMagnitude.data();
  float* __restrict bm = s.breathMagnitude.data();
  float* __restrict dm = s.distentionMagnitude.data();
  const double* __restrict u = U.data();
  const double* __restrict w = W.data();
  const double g = double(gain);
  for (size_t k = 2; k < size_t(kBreathHalf); ++k) {
    br[k] /= u[k];
    bi[k] /= u[k];
    bm[k] = float(double(raw[k]) / u[k]);
    er[k] = br[k];
    ei[k] = bi[k];
  }
  if (gain != 0.0f) {
    for (size_t k = 2; k < size_t(kBreathHalf); ++k) {
      dr[k] = dr[k] / w[k] / g;
      di[k] = di[k] / w[k] / g;
      // Starts from bm, which is already divided by u, so this loop has to follow the first.
      dm[k] = float(double(bm[k]) / w[k] / g);
    }
  }
  for (size_t k = 2; k < size_t(kBreathHalf); ++k) {
    const size_t m = size_t(kBreathPoints) - k;
    br[m] = br[k];
    bi[m] = -bi[k];
    dr[m] = dr[k];
    di[m] = -di[k];
    er[m] = er[k];
    ei[m] = -ei[k];
  }
  // Comes after the mirroring, and also clears the bins the loops skip: 0, 1, 2048 and those from
  // 4095 up.
  if (gain == 0.0f) {
    std::fill(s.distentionRe.begin(), s.distentionRe.begin() + kBreathPoints + 1, 0.0);
    std::fill(s.distentionIm.begin(), s.distentionIm.begin() + kBreathPoints + 1, 0.0);
    std::fill(s.distentionMagnitude.begin(), s.distentionMagnitude.begin() + kBreathHalf + 1, 0.0f);
  }
}

}  // namespace vantrel::dsp
