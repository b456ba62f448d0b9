#pragma once
#include "state/Window.h"

namespace vantrel {

class Form6 : public Window {
 public:
  explicit Form6(System& system);
};

}  // namespace vantrel
