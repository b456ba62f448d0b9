/*
 * Chooses the heart-rate filter's cut-offs from a held rate if there is one, otherwise from the
 * FFT rate. The rate sets the band width, and that the half width D, before either three harmonic
 * bands or one wide band is filled in; the fields of the other layout stay 0.
 */
#include "vitals/dsp/HeartRateCombBands.h"

#include <cstddef>

namespace vantrel::dsp {

float combBandwidth(float rate, float low, float high) {
  return low + (rate - 120.0f) * (high - low) / (900.0f - 120.0f);
}

float combHalfWidth(float bandwidth) { return (kCombBinAllowance + bandwidth) / 2.0f; }

double rateToCyclesPerSample(double perMinute) { return (0.5 / (300.0 / 2.0)) * (perMinute / 60.0); }

CombBands combBands(const CombInputs& in) {
  CombBands out;
  if (in.held) {
    out.R = in.heldRate;
    // A fresh hold (and every anesthetized one, which is never counted down) is narrow; one
    // that has begun to run down widens.
    const bool fresh = in.holdCount >= in.holdReload;
    out.B = fresh ? combBandwidth(out.R, 35.0f, 150.0f) : combBandwidth(out.R, 50.0f, 200.0f);
    out.comb = true;
  } else {
    out.R = in.fftRate;
    // The same line as combBandwidth(R, 35, 150), multiplied out: R = 120 gives 27300 / 780 = 35
    // and R = 900 gives 150.
    out.B = out.R * 115.0f / 780.0f + 13500.0f / 780.0f;
    out.comb = in.fftValid;
  }
  out.D = combHalfWidth(out.B);
  if (out.comb) {
    for (int h = 1; h <= 3; ++h) {
      out.lower[std::size_t(h - 1)] = rateToCyclesPerSample(float(h) * out.R - out.D);
      out.upper[std::size_t(h - 1)] = rateToCyclesPerSample(float(h) * out.R + out.D);
    }
  } else {
    out.Fc = rateToCyclesPerSample(0.75f * out.R - out.D);
    const float top = out.R > 200.0f ? 3.25f * out.R + out.D : 5.25f * out.R + out.D;
    out.LPFc = rateToCyclesPerSample(top);
  }
  return out;
}

}  // namespace vantrel::dsp
