#pragma once
#include "state/Window.h"

namespace vantrel {

class Form27 : public Window {
 public:
  explicit Form27(System& system);
};

}  // namespace vantrel
