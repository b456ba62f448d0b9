#pragma once
#include "state/Window.h"

namespace vantrel {

class Form13 : public Window {
 public:
  explicit Form13(System& system);
};

}  // namespace vantrel
