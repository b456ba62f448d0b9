#pragma once
#include "state/Window.h"

namespace vantrel {

class Form4 : public Window {
 public:
  explicit Form4(System& system);
};

}  // namespace vantrel
