#pragma once
// The developer window of the motion detection, opened from the engine window's "See
// Centroids": the windowed red and infrared signals, their spectra and the centroids compared
// against the heart-rate trigger point.
#include "platform/instruments/CScope.h"
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form29 : public Window {
 public:
  explicit Form29(System& system);

  instruments::CScope CScope1{*this, "CScope1"};  // windowed red signal
  instruments::CScope CScope2{*this, "CScope2"};  // windowed infrared signal
  instruments::CScope CScope3{*this, "CScope3"};  // red magnitude spectrum
  instruments::CScope CScope4{*this, "CScope4"};  // infrared magnitude spectrum

  vb::TextBox Text1{*this, "Text1"};  // "Red Amplitude Centroid:"
  vb::TextBox Text2{*this, "Text2"};  // "Red Freq Centroid:"
  vb::TextBox Text3{*this, "Text3"};  // "IR Amplitude Centroid:"
  vb::TextBox Text4{*this, "Text4"};  // "IR Freq Centroid:"
  vb::TextBox Text6{*this, "Text6"};  // "Factor:"
  vb::TextBox Text7{*this, "Text7"};  // weighted frequency centroid
  vb::TextBox Text5{*this, "Text5"};  // "Trigger point"
  vb::ControlArray<vb::Label> Label1{*this, "Label1", 7};

  vb::CommandButton Command1{*this, "Command1"};  // "filtered signal FFT"

  void Command1_Click();
};

}  // namespace vantrel
