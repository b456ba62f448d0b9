#pragma once
#include "state/Window.h"

namespace vantrel {

class Form33 : public Window {
 public:
  explicit Form33(System& system);
};

}  // namespace vantrel
