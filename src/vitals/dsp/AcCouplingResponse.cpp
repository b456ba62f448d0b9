/*
 * Models the coupling's gain at a frequency, tabulates it per bin and divides a spectrum by the
 * table, which must be built for the same n and bin spacing.
 */
#include "vitals/dsp/AcCouplingResponse.h"

#include <cmath>

namespace vantrel::dsp {

double acCouplingResponse(double f) {
  const double e1 = std::exp(-1.52 * f);
  const double e2 = std::exp(-0.52 * f);
  const double e3 = std::exp(-2.47 * f);
  const double den = ((1 - 0.81) * e2 + 0.81 * e1) * 2.35 + 1 + (1 - 2.35) * e3;
  return 2 / den - 1;
}

void acCouplingTable(int n, double binHz, double* response) {
  for (int k = 0; k < n / 2; ++k) response[k] = acCouplingResponse(k * binHz);
}

void correctAcCoupling(double* re, double* im, int n, const double* response) {
  // Bin 0 is left out: at f = 0 den is 2, so the response is 0.
  for (int k = 1; k < n / 2; ++k) {
    const double d = response[k];
    re[k] /= d;
    im[k] /= d;
    re[n - k] = re[k];
    im[n - k] = -im[k];
  }
}

}  // namespace vantrel::dsp
