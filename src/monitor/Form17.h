#pragma once
#include "state/Window.h"

namespace vantrel {

class Form17 : public Window {
 public:
  explicit Form17(System& system);
};

}  // namespace vantrel
