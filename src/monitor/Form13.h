#pragma once
// The developer window of the breath filter stages, opened from Form12's "See Breath Filters":
// the breath, raw and distention magnitude spectra. No buttons of its own.
#include "platform/instruments/CScope.h"
#include "state/Window.h"

namespace vantrel {

class Form13 : public Window {
 public:
  explicit Form13(System& system);

  instruments::CScope CScope1{*this, "CScope1"};  // breath spectrum
  instruments::CScope CScope2{*this, "CScope2"};  // raw spectrum, corrected
  instruments::CScope CScope3{*this, "CScope3"};  // distention spectrum
};

}  // namespace vantrel
