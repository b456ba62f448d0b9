#pragma once
// The modelled response of the front end's AC coupling at a frequency f in Hz: 0 at f = 0,
// about 2.7 % at 0.29 Hz, rising towards 1 at high frequency. Divided out of the AC spectra.

namespace vantrel::dsp {

double acCouplingResponse(double f);

// The response at bins 0 to n/2 - 1 of an n-point spectrum whose bins lie `binHz` apart.
void acCouplingTable(int n, double binHz, double* response);

// Divides bins 1 to n/2 - 1 of an n-point spectrum of a real series by `response` (from
// acCouplingTable) and mirrors each corrected bin k into bin n - k as its conjugate. Bins 0
// and n/2 stay as they are.
void correctAcCoupling(double* re, double* im, int n, const double* response);

}  // namespace vantrel::dsp
