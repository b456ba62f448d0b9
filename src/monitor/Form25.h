#pragma once
#include "state/Window.h"

namespace vantrel {

class Form25 : public Window {
 public:
  explicit Form25(System& system);
};

}  // namespace vantrel
