#pragma once
#include "state/Window.h"

namespace vantrel {

class Form7 : public Window {
 public:
  explicit Form7(System& system);
};

}  // namespace vantrel
