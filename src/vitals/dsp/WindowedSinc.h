#pragma once
// Hamming-windowed sinc kernels for the frequency-domain filters: filtersize + 1 taps centred
// on tap filtersize / 2, unit gain at zero frequency for a low-pass.
#include <cstdint>
#include <span>

namespace vantrel::dsp {

// Edges in cycles per sample (a rate r per minute at 300 samples per second is r / 18000):
// Fc > 0 and LPFc > 0 a band-pass from Fc to LPFc; LPFc = 0 a high-pass at Fc; Fc = 0 a
// low-pass at LPFc. Anything else (one edge negative, the other not 0) gives all zeros.
// `kernel` and `work` hold at least filtersize + 1 values; `work` is scratch for the
// band-pass. filtersize must be even. `weights`, when given, are the Hamming weights of
// hammingWeights for this filtersize, so that repeated designs skip computing them.
void windowedSincFilterKernel(int32_t filtersize, double Fc, double LPFc, double pi, std::span<double> kernel,
                              std::span<double> work, std::span<const double> weights = {});

// The Hamming weights 0.54 - 0.46 cos(2 pi i / filtersize) of taps 0 to filtersize.
void hammingWeights(int32_t filtersize, double pi, std::span<double> weights);

}  // namespace vantrel::dsp
