#pragma once
// A window that nothing shows, with no Load and no close handling: four scopes whose cursors are
// wired to a code block without handling.
#include "platform/blocks/User.h"
#include "platform/instruments/CScope.h"
#include "state/Window.h"

namespace vantrel {

class Form24 : public Window {
 public:
  explicit Form24(System& system);

  instruments::CScope CScope1{*this, "CScope1"};
  instruments::CScope CScope2{*this, "CScope2"};
  instruments::CScope CScope3{*this, "CScope3"};
  instruments::CScope CScope4{*this, "CScope4"};
  blocks::User User2{*this, "User2"};
};

}  // namespace vantrel
