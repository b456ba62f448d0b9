/*
 * Stacks three scopes on the left and connects the buttons on the right, with the close button
 * level with the first scope.
 */
#include "monitor/Form17.h"

#include "monitor/DeveloperLayout.h"

namespace vantrel {

using namespace devlayout;

Form17::Form17(System& system) : Window(system, "Form17", "Form17", true) {
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  Command5.onClick = [this] { Command5_Click(); };
  setSize(9510, 7530);

  plot(CScope1, "Windowed long array", 120, 120, 7200, 2160);
  plot(CScope2, "Conditioned IR AC", 120, 2400, 7200, 2160);
  plot(CScope3, "Spectrum", 120, 4680, 7200, 2160);

  // The zoom buttons start at 4680, the top of CScope3, and step by 480, so they have to move with
  // that scope to stay beside it.
  button(Command2, "zoom in Y", 7560, 4680, 1680);
  button(Command3, "zoom out Y", 7560, 5160, 1680);
  button(Command4, "zoom in X", 7560, 5640, 1680);
  button(Command5, "zoom out X", 7560, 6120, 1680);
  button(Command1, "close", 7560, 120, 1680);
}

}  // namespace vantrel
