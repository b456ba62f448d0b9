#pragma once
#include "state/Window.h"

namespace vantrel {

class Form1 : public Window {
 public:
  explicit Form1(System& system);
};

}  // namespace vantrel
