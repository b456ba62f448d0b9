/*
 * Stacks three scopes at a step of 2520, 2400 of plot plus a 120 gap, and connects no handlers.
 */
#include "monitor/Form13.h"

#include "monitor/DeveloperLayout.h"

namespace vantrel {

Form13::Form13(System& system) : Window(system, "Form13", "Form13", true) {
  setSize(7590, 8250);
  devlayout::plot(CScope1, "Breath", 120, 120, 7200, 2400);
  devlayout::plot(CScope2, "Raw", 120, 2640, 7200, 2400);
  devlayout::plot(CScope3, "Distention", 120, 5160, 7200, 2400);
}

}  // namespace vantrel
