/*
 * Builds a fixed advice text in a locked multi-line box, so the operator can read it but not edit
 * it. OK hides the window and keeps the object, so the text set once in the constructor is there
 * at the next showing.
 */
#include "shell/Form19.h"

namespace vantrel {

Form19::Form19(System& system) : Window(system, "Form19", "Insufficient Light", false) {
  setSize(5070, 3465);

  Text1.setText(
      "To Improve Signals, try the Following:\r\n"
      "\r\n"
      "   1] Squeeze and/or Reposition Sensor\r\n"
      "\r\n"
      "   2] Replace Sensor\r\n"
      "\r\n"
      "   3] Remove Hair from Sensor Site");
  Text1.setGeometry(240, 210, 4470, 1950);
  Text1.setMultiLine(true);
  Text1.setLocked(true);
  Text1.setBackColor(vb::colors::White);
  Text1.setForeColor(vb::colors::Black);
  Text1.setFont({"Arial", 10, false, false});

  Command1.setCaption("OK");
  Command1.setGeometry(1875, 2340, 1200, 450);
  Command1.onClick = [this] { Command1_Click(); };
}

void Form19::Command1_Click() { Hide(); }

}  // namespace vantrel
