#pragma once
#include "state/Window.h"

namespace vantrel {

class Form22 : public Window {
 public:
  explicit Form22(System& system);
};

}  // namespace vantrel
