#pragma once
#include "state/Window.h"

namespace vantrel {

class Form3 : public Window {
 public:
  explicit Form3(System& system);
};

}  // namespace vantrel
