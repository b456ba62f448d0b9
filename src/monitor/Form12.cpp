/*
 * Arranges two scopes with zoom buttons below them, and a right-hand column with the filter
 * option, readouts and navigation. Click handlers are connected first, then positions and starting
 * states are set; the constructor puts no data in the scopes.
 */
#include "monitor/Form12.h"

#include <iterator>

#include "monitor/DeveloperLayout.h"

namespace vantrel {

using namespace devlayout;

Form12::Form12(System& system) : Window(system, "Form12", "Form12", true) {
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  Command5.onClick = [this] { Command5_Click(); };
  Command6.onClick = [this] { Command6_Click(); };
  Command7.onClick = [this] { Command7_Click(); };
  Command8.onClick = [this] { Command8_Click(); };
  Command9.onClick = [this] { Command9_Click(); };
  setSize(11430, 6570);

  plot(CScope1, "IR spectrum", 120, 120, 7200, 2400);
  plot(CScope2, "Filter kernel", 120, 2640, 7200, 2400);

  Check1.setCaption("apply hamming on time domain");
  Check1.setGeometry(7560, 120, 3600, 300);
  // This tick is working state that signal processing reads, so the Hamming option starts out
  // switched on.
  Check1.setValue(vb::CheckBox::Checked);
  CLed1.setCaption("Before filtering");
  CLed1.setGeometry(7560, 540, 1560, 660);
  CLed1.setValue(true);  // the spectra start out shown before filtering
  CSlider1.setGeometry(9240, 540, 1920, 660);

  // A row's position in this table also picks its Label1 element, and that array has 4, so a fifth
  // row needs a larger array.
  const struct {
    vb::TextBox& box;
    const char* caption;
  } fields[] = {{Text1, "Spacing vote"}, {Text2, "FFT HR valid"}, {Text3, "Hold count"}, {Text4, "Golden HR"}};
  // The four rows share the space from 1380 to Command6 at 2760, which leaves 345 for each; the
  // widths 1440 and 2160 add up to the column's 3600.
  for (int16_t i = 0; i < int16_t(std::size(fields)); ++i)
    field(Label1(i), fields[i].caption, fields[i].box, 7560, 1380 + i * kRowHeight, 1440, 2160);

  button(Command2, "zoom in Y", 120, 5160, 1680);
  button(Command3, "zoom out Y", 1920, 5160, 1680);
  button(Command4, "zoom in X", 3720, 5160, 1680);
  button(Command5, "zoom out X", 5520, 5160, 1680);
  button(Command6, "Before / After filtering", 7560, 2760, 3600);
  button(Command7, "See Breath Filters", 7560, 3300, 3600);
  button(Command8, "triple ffts", 7560, 3840, 3600);
  button(Command9, "Sin Comp TD", 7560, 4380, 3600);
  button(Command1, "Close", 9960, 5160, 1200);
}

}  // namespace vantrel
