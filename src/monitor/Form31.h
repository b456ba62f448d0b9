#pragma once
#include "state/Window.h"

namespace vantrel {

class Form31 : public Window {
 public:
  explicit Form31(System& system);
};

}  // namespace vantrel
