#pragma once
#include "state/Window.h"

namespace vantrel {

class Form10 : public Window {
 public:
  explicit Form10(System& system);
};

}  // namespace vantrel
