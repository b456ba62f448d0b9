#pragma once
#include "state/Window.h"

namespace vantrel {

class Form24 : public Window {
 public:
  explicit Form24(System& system);
};

}  // namespace vantrel
