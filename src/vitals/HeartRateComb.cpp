// The heart-rate comb: the AC spectra keep only the bands around the pulse rate and its second
// and third harmonics (or one wide band while no rate is trusted), 11 times over with "Filter
// 10 times" checked.
#include <algorithm>

#include "monitor/Form12.h"
#include "monitor/Form4.h"
#include "shell/Form1.h"
#include "state/System.h"
#include "vitals/dsp/HeartRateCombBands.h"
#include "vitals/dsp/SpectrumPower.h"
#include "vitals/dsp/SpectrumProduct.h"

namespace vantrel {

void Form1::HeartRateComb() {
  SpectralConditioningState& c = Conditioning;
  const Globals& g = sys.Globals;
  const dsp::CombBands bands = dsp::combBands({g.GoldenHRHeld, g.HeldGoldenHR, g.GoldenHRHoldCount,
                                               g.GoldenHRHoldReload, FFTHR, g.FFTHRValid});
  // The kernel follows the bands alone: it is designed and transformed again only when they
  // have changed since the last block.
  if (!c.CombKept || !(bands == c.CombBandsKept) || c.CombPi != g.Pi) {
    int32_t filtersize = kConditioningPoints;
    if (bands.comb) {
      c.KernelReal.fill(0);
      for (size_t h = 0; h < 3; ++h) {
        const std::span<const double> upper = c.Kernel1024.lowPass(bands.upper[h], g.Pi);
        std::copy(upper.begin(), upper.end(), c.BandUpper.begin());
        const std::span<const double> lower = c.Kernel1024.lowPass(bands.lower[h], g.Pi);
        for (size_t i = 0; i < c.KernelReal.size(); ++i) c.KernelReal[i] += c.BandUpper[i] - lower[i];
      }
    } else {
      double Fc = bands.Fc;
      double LPFc = bands.LPFc;
      const std::span<const double> kernel = WindowedSincFilterKernel(filtersize, Fc, LPFc);
      std::copy(kernel.begin(), kernel.end(), c.KernelReal.begin());
    }
    c.CombTaps = c.KernelReal;
    c.KernelImag.fill(0);
    FFTX1.forward(c.KernelReal.data(), c.KernelImag.data(), filtersize);
    c.CombSpectrumReal = c.KernelReal;
    c.CombSpectrumImag = c.KernelImag;
    c.CombBandsKept = bands;
    c.CombPi = g.Pi;
    c.CombKept = true;
    c.CombPowerPasses = 0;
  } else {
    c.KernelReal = c.CombSpectrumReal;
    c.KernelImag = c.CombSpectrumImag;
  }
  sys.Form12.CScope2.setData(std::span<const double>(c.CombTaps));

  // Eleven passes apply the response to the eleventh power; the delay stays 512 samples. The
  // power is made once per comb, so a block multiplies each spectrum once.
  const int passes = sys.Form4.CheckBox5.checkValue() ? 11 : 1;
  const double* kernelRe = c.KernelReal.data();
  const double* kernelIm = c.KernelImag.data();
  if (passes > 1) {
    if (c.CombPowerPasses != passes) {
      c.CombPowerReal = c.KernelReal;
      c.CombPowerImag = c.KernelImag;
      dsp::raiseSpectrum(c.CombPowerReal.data(), c.CombPowerImag.data(), c.CombPowerReal.size(), passes);
      c.CombPowerPasses = passes;
    }
    kernelRe = c.CombPowerReal.data();
    kernelIm = c.CombPowerImag.data();
  }
  dsp::multiplySpectrum(c.IRACReal.data(), c.IRACImag.data(), kernelRe, kernelIm, c.KernelReal.size());
  dsp::multiplySpectrum(c.RedACReal.data(), c.RedACImag.data(), kernelRe, kernelIm, c.KernelReal.size());
}

}  // namespace vantrel
