// The scheduler as designed: the arming button on top, the two phase lengths side by side, the
// marker option, the countdown and "Close".
#include "monitor/Form34.h"

#include "state/WindowDesign.h"

namespace vantrel {

using design::place;
using design::placeIn;

// The design runs before any handler is attached, so the values it sets cannot start the
// scheduling.
Form34::Form34(System& system) : Window(system, "Form34", "QVT Scheduler", true) {
  design();
  Command1.onClick = [this] { Command1_Click(); };
  Check2.onClick = [this] { Check2_Click(); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
  Timer2.onTimer = [this] { Timer2_Timer(); };
}

void Form34::design() {
  design::clientSize(*this, 296, 300);

  Check2.setCaption("AUTO TIMER START");
  Check2.setStyle(vb::ButtonStyle::Graphical);
  Check2.setFontBold(true);
  place(Check2, 16, 16, 264, 40);

  Label2.setCaption("Time ON (minutes):");
  place(Label2, 16, 72, 124, 18);
  Text3.setText("10");
  place(Text3, 16, 92, 124, 24);
  Label3.setCaption("Time OFF (minutes):");
  place(Label3, 156, 72, 124, 18);
  Text5.setText("20");
  place(Text5, 156, 92, 124, 24);

  Frame1.setCaption("Timer options:");
  place(Frame1, 16, 128, 264, 52);
  Check4.setCaption("Increment FM with every new on cycle");
  // Coordinates count from the frame's corner, not the window's; 12 + 244 stays within the frame's
  // width of 264.
  placeIn(Frame1, Check4, 12, 22, 244, 21);

  Label1.setCaption("Counter (min:sec):");
  place(Label1, 16, 196, 180, 18);
  // Minutes align right and seconds left, and the boxes touch at 16 + 56 = 72, so "9" and ":05"
  // read as one time.
  for (int16_t i = 0; i < 2; ++i) {
    vb::TextBox& t = Text1(i);
    t.setBackColor(vb::colors::Silver);
    t.setLocked(true);
    t.setFontSize(12);
    t.setFontBold(true);
    t.setAlignment(i == 0 ? vb::Alignment::Right : vb::Alignment::Left);
  }
  place(Text1(0), 16, 216, 56, 28);
  place(Text1(1), 72, 216, 56, 28);

  Command1.setCaption("Close");
  place(Command1, 180, 256, 100, 32);

  // Both phases stay idle after construction; a timer counts only once it has been enabled.
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
}

// Hides the window without touching Check2 or the timers, so closing it does not disarm the
// schedule.
void Form34::Command1_Click() { Hide(); }

}  // namespace vantrel
