// The LED wavelength entries: a text is a wavelength or nothing, and the coefficients of any
// pair of wavelengths are computed without a fault (the window refuses the ones not finite).
#include <cmath>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "setup/LedCoefficients.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view all = vantrel::fuzz::text(data, size);
  const size_t split = all.find('\n');
  const std::string red(all.substr(0, split));
  const std::string ir(split == std::string_view::npos ? std::string_view() : all.substr(split + 1));
  const auto r = vantrel::wavelengthOf(red);
  const auto i = vantrel::wavelengthOf(ir);
  if (r && !std::isfinite(*r)) std::abort();
  if (r && i) (void)vantrel::coefficientsFor(*r, *i).finite();
  return 0;
}
