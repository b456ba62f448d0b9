#pragma once
#include "state/Window.h"

namespace vantrel {

class Form16 : public Window {
 public:
  explicit Form16(System& system);
};

}  // namespace vantrel
