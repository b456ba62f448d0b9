/*
 * Lays out a developer window of four scopes in two rows of two, with a column of seven captioned
 * text boxes and a button to their right.
 */
#include "monitor/Form29.h"

#include <iterator>

#include "monitor/DeveloperLayout.h"

namespace vantrel {

using namespace devlayout;

Form29::Form29(System& system) : Window(system, "Form29", "Form29", true) {
  Command1.onClick = [this] { Command1_Click(); };
  setSize(14070, 5130);

  plot(CScope1, "Red window", 120, 120, 4560, 2160);
  plot(CScope2, "IR window", 4800, 120, 4560, 2160);
  plot(CScope3, "Red spectrum", 120, 2400, 4560, 2160);
  plot(CScope4, "IR spectrum", 4800, 2400, 4560, 2160);

  // The order here, not the number in the name, sets the row, so Text5 comes last. Each entry
  // takes the Label1 element of its own index; an eighth would need a larger Label1.
  const struct {
    vb::TextBox& box;
    const char* caption;
  } fields[] = {{Text1, "Red Amplitude Centroid:"},
                {Text2, "Red Freq Centroid:"},
                {Text3, "IR Amplitude Centroid:"},
                {Text4, "IR Freq Centroid:"},
                {Text6, "Factor:"},
                {Text7, "Weighted centroid"},
                {Text5, "Trigger point"}};
  for (int16_t i = 0; i < int16_t(std::size(fields)); ++i)
    field(Label1(i), fields[i].caption, fields[i].box, 9480, 120 + i * kRowHeight, 2160, 2040);

  button(Command1, "filtered signal FFT", 9480, 2640, 2400);
}

}  // namespace vantrel
