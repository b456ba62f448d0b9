#pragma once
// The LED wavelength window: the red and infrared centre wavelengths, picked from a list or
// typed, from which "SET" derives the extinction coefficients.
#include <optional>

#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form2 : public Window {
 public:
  explicit Form2(System& system);

  vb::Label Label1{*this, "Label1"};    // "RED:"
  vb::ComboBox Combo1{*this, "Combo1"};  // red wavelength, nm
  vb::Label Label2{*this, "Label2"};    // "IR:"
  vb::ComboBox Combo2{*this, "Combo2"};  // infrared wavelength, nm
  vb::CommandButton Command2{*this, "Command2"};  // "Insert Defaults"
  vb::CommandButton Command1{*this, "Command1"};  // "SET"

  // Defined with the wavelength behaviour.
  void Command1_Click();  // "SET"
  void Command2_Click();  // "Insert Defaults"

 protected:
  // Fills both wavelength lists in half-nanometre steps; the texts stay as designed.
  void Loaded() override;

 private:
  void design();
  std::optional<float> takeWavelength(const vb::ComboBox& box, const char* colour);
};

}  // namespace vantrel
