/*
 * Builds the serial-control window once, in the constructor: it binds the button's click, then
 * walks two local tables that pair controls with captions to place the switches in a row and the
 * readouts in a column.
 */
#include "acquisition/Form27.h"

namespace vantrel {

Form27::Form27(System& system) : Window(system, "Form27", "Form27", true) {
  Command1.onClick = [this] { Command1_Click(); };
  setSize(6510, 3570);

  const struct {
    instruments::CToggleSwitch& sw;
    const char* caption;
  } lines[] = {{CToggleSwitch1, "Latch"}, {CToggleSwitch2, "Clock"}, {CToggleSwitch3, "SData"}};
  int32_t left = 120;
  for (const auto& l : lines) {
    l.sw.setCaption(l.caption);
    l.sw.setGeometry(left, 120, 1320, 900);
    // Switches 1320 wide at a step of 1440 leave gaps of 120.
    left += 1440;
  }

  Label1(0).setCaption("Duty Adj");
  Label1(0).setAlignment(vb::Alignment::Center);
  Label1(0).setGeometry(4560, 120, 1680, 270);
  CLed18.setGeometry(5040, 420, 720, 600);

  const struct {
    blocks::NumericText& box;
    const char* caption;
  } fields[] = {{NumericText1, "Program Loop Index"}, {NumericText2, "Bit number"}, {NumericText3, "Bit value"}};
  int32_t top = 1260;
  for (int16_t i = 0; i < 3; ++i) {
    // Label 0 already captions the lamp, so the readouts take labels 1 to 3.
    Label1(int16_t(i + 1)).setCaption(fields[i].caption);
    Label1(int16_t(i + 1)).setGeometry(120, top + 30, 1920, 255);
    fields[i].box.setGeometry(2100, top, 1200, 285);
    top += 330;
  }

  Command1.setCaption("Hide");
  Command1.setGeometry(4920, 2460, 1200, 420);
}

}  // namespace vantrel
