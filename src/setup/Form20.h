#pragma once
#include "state/Window.h"

namespace vantrel {

class Form20 : public Window {
 public:
  explicit Form20(System& system);
};

}  // namespace vantrel
