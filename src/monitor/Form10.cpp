/*
 * Lays out one scope with a text box under it and a close button, which only hides the window, so
 * the object and its controls live on.
 */
#include "monitor/Form10.h"

#include "monitor/DeveloperLayout.h"

namespace vantrel {

Form10::Form10(System& system) : Window(system, "Form10", "Breath Pleth", false) {
  setSize(7590, 4650);
  devlayout::plot(CScope1, "", 120, 120, 7200, 2880);
  Text1.setGeometry(120, 3120, 7200, 285);
  devlayout::button(Command1, " Close Window", 5520, 3540, 1800);
  Command1.onClick = [this] { Command1_Click(); };
}

void Form10::Command1_Click() { Hide(); }

}  // namespace vantrel
