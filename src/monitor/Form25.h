#pragma once
// A window that nothing shows and that holds nothing the system uses; it has no Load and no
// close handling.
#include "state/Window.h"

namespace vantrel {

class Form25 : public Window {
 public:
  explicit Form25(System& system);
};

}  // namespace vantrel
