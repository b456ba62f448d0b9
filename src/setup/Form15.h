#pragma once
#include "state/Window.h"

namespace vantrel {

class Form15 : public Window {
 public:
  explicit Form15(System& system);
};

}  // namespace vantrel
