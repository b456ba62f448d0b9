#pragma once
#include "state/Window.h"

namespace vantrel {

class Form12 : public Window {
 public:
  explicit Form12(System& system);
};

}  // namespace vantrel
