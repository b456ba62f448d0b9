#pragma once
#include "state/Window.h"

namespace vantrel {

class Form26 : public Window {
 public:
  explicit Form26(System& system);
};

}  // namespace vantrel
