/*
 * Builds a developer window: four plots in two rows, a strip of five buttons, then the heart-rate
 * spectrum beside the peak table, with captioned text boxes down the right. The constructor
 * attaches the button handlers first and then places everything in one pass. Positions are fixed
 * numbers, except in the text column, where each row follows from the one before.
 */
#include "monitor/Form3.h"

#include <iterator>

#include "monitor/DeveloperLayout.h"

namespace vantrel {

using namespace devlayout;

Form3::Form3(System& system) : Window(system, "Form3", "Message Center", true) {
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  Command5.onClick = [this] { Command5_Click(); };
  setSize(14430, 8910);

  plot(CScope2, "IR window", 120, 120, 4560, 2400);
  plot(CScope4, "Breath window", 4800, 120, 4560, 2400);
  plot(CScope3, "Breath spectrum", 120, 2640, 4560, 2400);
  plot(CStripChart1, "Block view", 4800, 2640, 4560, 2400);
  plot(CScope1, "Heart-rate spectrum", 120, 5880, 6000, 2400);
  Grid1.setCaption("Harmonic peaks");
  Grid1.setGeometry(9480, 5880, 4680, 2400);
  Grid1.resize(61, 3);

  // Entry order sets both the row and the Label1 element used for the caption. Label1 has 15
  // elements, one per entry, so the two must grow together.
  const struct {
    vb::TextBox& box;
    const char* caption;
  } fields[] = {{Text1, "Red DC"},
                {Text2, "Red drive and gain"},
                {Text3, "IR drive and gain"},
                {Text4, "IR DC"},
                {Text10, "AC and DC limits"},
                {Text12, "IR AC"},
                {Text5, "Beer's Law SpO2:"},
                {Text6, "FFT Based SpO2 Calc"},
                {Text7, "Pulse Amp"},
                {Text8, "BR low cut-off"},
                {Text9, "BR high cut-off"},
                {Text13, "Red Hb"},
                {Text14, "Red HbO2"},
                {Text15, "IR Hb"},
                {Text16, "IR HbO2"}};
  // A running position, because the gap before entry 6 must push down the later rows too: entry 5
  // sits at 120 + 5 * kRowHeight, entry 6 at 270 + 6 * kRowHeight.
  int32_t top = 120;
  for (int16_t i = 0; i < int16_t(std::size(fields)); ++i) {
    if (i == 6) top += 150;  // the readouts apart from the stage messages
    field(Label1(i), fields[i].caption, fields[i].box, 9480, top, 1920, 2700);
    top += kRowHeight;
  }

  button(Command2, "Make BR FFT y scale bigger", 120, 5340, 2700);
  button(Command3, "Make BR FFT y scale bigger", 2940, 5340, 2700);
  button(Command4, "Zoom out X scale", 5760, 5340, 1800);
  button(Command5, "Zoom in X scale", 7680, 5340, 1680);
  button(Command1, "Close", 12960, 5340, 1200);
}

}  // namespace vantrel
