#pragma once
#include "state/Window.h"

namespace vantrel {

class Form29 : public Window {
 public:
  explicit Form29(System& system);
};

}  // namespace vantrel
