#pragma once
#include "state/Window.h"

namespace vantrel {

class Form8 : public Window {
 public:
  explicit Form8(System& system);
};

}  // namespace vantrel
