#pragma once
// The developer window of the filtered signal's spectra, opened from Form29's "filtered signal
// FFT". Nothing fills its scopes and text boxes.
#include "platform/instruments/CScope.h"
#include "platform/vb/TextBox.h"
#include "state/Window.h"

namespace vantrel {

class Form31 : public Window {
 public:
  explicit Form31(System& system);

  instruments::CScope CScope1{*this, "CScope1"};
  instruments::CScope CScope2{*this, "CScope2"};
  instruments::CScope CScope3{*this, "CScope3"};
  instruments::CScope CScope4{*this, "CScope4"};
  vb::TextBox Text1{*this, "Text1"};
  vb::TextBox Text2{*this, "Text2"};
  vb::TextBox Text3{*this, "Text3"};
  vb::TextBox Text4{*this, "Text4"};
};

}  // namespace vantrel
