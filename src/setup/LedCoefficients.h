#pragma once
// What the LED wavelength window makes of its two entries: a wavelength from the text of a box,
// and the four extinction coefficients that follow from the red and infrared wavelengths.
#include <optional>
#include <string>

namespace vantrel {

struct Coefficients {
  float RedEHb, RedEHbO2, IREHb, IREHbO2;
  bool finite() const;
};

// The coefficient polynomials are evaluated in double with their single-precision constants.
Coefficients coefficientsFor(float red, float ir);

// The box's text as a single; nothing for a text that is not a number or does not fit.
std::optional<float> wavelengthOf(const std::string& text);

}  // namespace vantrel
