#pragma once
#include "state/Window.h"

namespace vantrel {

class Form18 : public Window {
 public:
  explicit Form18(System& system);
};

}  // namespace vantrel
