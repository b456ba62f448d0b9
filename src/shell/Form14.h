#pragma once
#include "state/Window.h"

namespace vantrel {

class Form14 : public Window {
 public:
  explicit Form14(System& system);
};

}  // namespace vantrel
