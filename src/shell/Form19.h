#pragma once
#include "state/Window.h"

namespace vantrel {

class Form19 : public Window {
 public:
  explicit Form19(System& system);
};

}  // namespace vantrel
