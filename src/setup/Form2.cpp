/*
 * Builds the window for picking the red and infrared wavelengths. Construction sets the layout and
 * the starting texts and binds the buttons; Loaded() later adds the list entries.
 */
#include "setup/Form2.h"

#include "platform/vbrt/NumberFormat.h"
#include "state/WindowDesign.h"

namespace vantrel {

using design::place;

namespace {

// `count` entries from `first` nm in steps of 0.5 nm, each in its shortest form ("650", "650.5").
void fillWavelengths(vb::ComboBox& list, float first, int count) {
  // Each entry is computed from k rather than by repeated adding, and multiples of 0.5 are exact
  // in a float at this size, so no entry drifts.
  for (int k = 0; k < count; ++k) list.addItem(vbrt::formatSingle(first + 0.5f * float(k)));
}

// `top` is that of the list beside the label; 2 lower and 20 high centres it on the list's 24.
void wavelengthLabel(vb::Label& l, const char* text, int32_t top) {
  l.setCaption(text);
  l.setTransparent(true);
  l.setForeColor(vb::colors::White);
  l.setFontSize(10);
  l.setFontBold(true);
  l.setAlignment(vb::Alignment::Right);
  place(l, 16, top + 2, 48, 20);
}

}  // namespace

Form2::Form2(System& system) : Window(system, "Form2", "Set LED Wavelengths", true) {
  design();
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
}

void Form2::design() {
  design::clientSize(*this, 280, 132);
  setBackColor(vb::colors::Blue);

  wavelengthLabel(Label1, "RED:", 20);
  Combo1.setText("666");
  place(Combo1, 72, 20, 192, 24);
  wavelengthLabel(Label2, "IR:", 56);
  Combo2.setText("906");
  place(Combo2, 72, 56, 192, 24);

  Command2.setCaption("Insert Defaults");
  place(Command2, 16, 92, 152, 30);
  Command1.setCaption("SET");
  Command1.setFontBold(true);
  place(Command1, 176, 92, 88, 30);
}

void Form2::Loaded() {
  // 71 entries run from 650 to 650 + 70 * 0.5 = 685; the 111 infrared ones below run from 890 to
  // 945.
  fillWavelengths(Combo1, 650.0f, 71);
  fillWavelengths(Combo2, 890.0f, 111);
}

}  // namespace vantrel
