#pragma once
#include "state/Window.h"

namespace vantrel {

class Form11 : public Window {
 public:
  explicit Form11(System& system);
};

}  // namespace vantrel
