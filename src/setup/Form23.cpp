/*
 * Builds a small window that asks one question and passes each answer to its click handler; both
 * handlers hide the window, and YES goes on to the measurement mode question.
 */
#include "setup/Form23.h"

#include "state/WindowDesign.h"

namespace vantrel {

using design::place;

Form23::Form23(System& system) : Window(system, "Form23", "Sensor Check", false) {
  design();
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
}

void Form23::design() {
  design::clientSize(*this, 360, 124);

  Label1.setCaption("Did you change sensor size or type?");
  Label1.setAlignment(vb::Alignment::Center);
  Label1.setFontSize(12);
  Label1.setFontBold(true);
  place(Label1, 16, 20, 328, 40);

  for (vb::CommandButton* b : {&Command1, &Command2}) {
    b->setFontSize(10);
    b->setFontBold(true);
  }
  Command1.setCaption("YES");
  // The buttons span 56 to 168 and 192 to 304, so the pair is centred in the 360 width.
  place(Command1, 56, 72, 112, 36);
  Command2.setCaption("NO");
  place(Command2, 192, 72, 112, 36);
}

}  // namespace vantrel
