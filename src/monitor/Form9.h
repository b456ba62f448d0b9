#pragma once
#include "state/Window.h"

namespace vantrel {

class Form9 : public Window {
 public:
  explicit Form9(System& system);
};

}  // namespace vantrel
