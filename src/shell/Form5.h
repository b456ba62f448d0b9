#pragma once
#include "state/Window.h"

namespace vantrel {

class Form5 : public Window {
 public:
  explicit Form5(System& system);
};

}  // namespace vantrel
