/*
 * Sets out four uncaptioned scopes in a two-by-two block, each 4560 by 2160 with gaps of 120, and
 * connects no handlers.
 */
#include "monitor/Form24.h"

#include "monitor/DeveloperLayout.h"

namespace vantrel {

Form24::Form24(System& system) : Window(system, "Form24", "Form24", true, false) {
  setSize(9630, 5130);
  devlayout::plot(CScope1, "", 120, 120, 4560, 2160);
  devlayout::plot(CScope2, "", 4800, 120, 4560, 2160);
  devlayout::plot(CScope3, "", 120, 2400, 4560, 2160);
  devlayout::plot(CScope4, "", 4800, 2400, 4560, 2160);
}

}  // namespace vantrel
