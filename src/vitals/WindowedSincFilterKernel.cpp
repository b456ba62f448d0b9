// The kernels of the frequency-domain filters, for the conditioning (1024) and the breath
// path (4096).
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

std::span<const double> Form1::WindowedSincFilterKernel(int32_t& filtersize, double& Fc, double& LPFc) {
  dsp::WindowedSincDesigner& designer =
      filtersize == Conditioning.Kernel1024.filtersize() ? Conditioning.Kernel1024 : Conditioning.Kernel4096;
  if (filtersize != designer.filtersize()) designer = dsp::WindowedSincDesigner(filtersize);
  return designer.kernel(Fc, LPFc, sys.Globals.Pi);
}

}  // namespace vantrel
