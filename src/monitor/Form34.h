#pragma once
#include "state/Window.h"

namespace vantrel {

class Form34 : public Window {
 public:
  explicit Form34(System& system);
};

}  // namespace vantrel
