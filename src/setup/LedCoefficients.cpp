#include "setup/LedCoefficients.h"

#include <cmath>
#include <initializer_list>

#include "platform/vbrt/NumberParse.h"

namespace vantrel {
namespace {

// The coefficients are single-precision constants: the terms nearly cancel, and the double
// values would shift the result in its third digit. Powers and sums run in double.
double poly(float x, std::initializer_list<float> coefficients) {
  const double w = x;
  int power = int(coefficients.size()) - 1;
  double sum = 0;
  for (float c : coefficients) sum += double(c) * std::pow(w, power--);
  return sum;
}

}  // namespace

bool Coefficients::finite() const {
  return std::isfinite(RedEHb) && std::isfinite(RedEHbO2) && std::isfinite(IREHb) && std::isfinite(IREHbO2);
}

Coefficients coefficientsFor(float red, float ir) {
  return Coefficients{
      .RedEHb = float(poly(red, {-2.92216e-6f, 0.00583729f, -3.88974f, 865.41f})),
      .RedEHbO2 = float(poly(red, {1.3681e-8f, -3.69194e-5f, 0.037365f, -16.809f, 2836.08f})),
      .IREHb = float(poly(ir, {7.36443e-9f, -2.71601e-5f, 0.0375269f, -23.0234f, 5292.43f})),
      .IREHbO2 = float(poly(ir, {-7.9466e-6f, 0.0147235f, -6.51452f})),
  };
}

std::optional<float> wavelengthOf(const std::string& text) {
  if (!vbrt::isNumeric(text)) return std::nullopt;
  const float v = float(vbrt::val(text));
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace vantrel
