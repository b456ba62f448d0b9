#pragma once
#include "state/Window.h"

namespace vantrel {

class Form21 : public Window {
 public:
  explicit Form21(System& system);
};

}  // namespace vantrel
