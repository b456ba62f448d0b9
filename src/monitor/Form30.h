#pragma once
#include "state/Window.h"

namespace vantrel {

class Form30 : public Window {
 public:
  explicit Form30(System& system);
};

}  // namespace vantrel
