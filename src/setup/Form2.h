#pragma once
#include "state/Window.h"

namespace vantrel {

class Form2 : public Window {
 public:
  explicit Form2(System& system);
};

}  // namespace vantrel
