#pragma once
#include "state/Window.h"

namespace vantrel {

class Form28 : public Window {
 public:
  explicit Form28(System& system);
};

}  // namespace vantrel
