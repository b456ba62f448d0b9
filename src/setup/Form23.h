#pragma once
#include "state/Window.h"

namespace vantrel {

class Form23 : public Window {
 public:
  explicit Form23(System& system);
};

}  // namespace vantrel
