/*
 * Builds the window that asks for one of two measurement modes. The constructor lays out the
 * controls through design() and then binds each button to its click method; the handlers hold
 * `this`, so they act on this very window.
 */
#include "setup/Form15.h"

#include "state/WindowDesign.h"

namespace vantrel {

using design::place;

Form15::Form15(System& system) : Window(system, "Form15", "QVT", false) {
  design();
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
}

void Form15::design() {
  design::clientSize(*this, 512, 148);

  Label1.setCaption("Is the subject you wish to monitor anesthetized or awake?");
  Label1.setAlignment(vb::Alignment::Center);
  Label1.setFontSize(12);
  Label1.setFontBold(true);
  place(Label1, 16, 16, 480, 48);

  for (vb::CommandButton* b : {&Command1, &Command2}) {
    b->setFontSize(10);
    b->setFontBold(true);
  }
  Command1.setCaption("Anesthetized Measurements");
  // The two buttons fill the width evenly: 16 + 232 + 16 + 232 + 16 = 512.
  place(Command1, 16, 84, 232, 48);
  Command2.setCaption("Awake Measurements");
  place(Command2, 264, 84, 232, 48);
}

}  // namespace vantrel
