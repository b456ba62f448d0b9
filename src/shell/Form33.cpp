/*
 * Lays out a centred label, given no caption here, and an OK button whose handler hides the window
 * but keeps the object.
 */
#include "shell/Form33.h"

namespace vantrel {

Form33::Form33(System& system) : Window(system, "Form33", "QVT", true) {
  setSize(4620, 2415);

  Label1.setGeometry(240, 240, 4020, 750);
  Label1.setAlignment(vb::Alignment::Center);
  Label1.setFont({"Arial", 10, false, false});

  Command1.setCaption("OK");
  Command1.setGeometry(1650, 1200, 1200, 450);
  Command1.onClick = [this] { Command1_Click(); };
}

void Form33::Command1_Click() { Hide(); }

}  // namespace vantrel
