/*
 * Gives the controls fixed positions and lets the window's size decide what the operator sees: the
 * reading and its buttons fit the starting size, the options lie below it and the converter panel
 * to its right. Starting values are set before the click handlers are connected, so choosing
 * Celsius here runs no handler.
 */
#include "monitor/Form26.h"

namespace vantrel {

Form26::Form26(System& system) : Window(system, "Form26", "Temperature (C)", false) {
  // Opened as "Hide Options" leaves it (options closed): the design's 1845 x 2055 would cut off
  // "Close" below our control sizes. "Options" makes it 6420 high, "HIDE" 1980 wide.
  setSize(1980, 2535);

  Label4.setCaption("0");
  Label4.setGeometry(60, 60, 1740, 930);
  Label4.setAlignment(vb::Alignment::Center);
  Label4.setFont({"Arial", 26, true, false});
  Label4.setBackColor(vb::colors::White);
  Label4.setForeColor(vb::colors::Black);
  Label4.setBordered(true);

  Command4.setCaption("Options");
  Command4.setGeometry(60, 1080, 1740, 420);
  Command1.setCaption("Hide Options");
  Command1.setGeometry(60, 1080, 1740, 420);
  // Both buttons occupy the same rectangle, so one has to be hidden; the options start closed,
  // which leaves "Options" showing.
  Command1.setVisible(false);
  Command3.setCaption("Close");
  Command3.setGeometry(60, 1560, 1740, 420);

  // The options area, below the bottom edge while the options are closed.
  Frame1.setCaption("Units");
  // "Close" ends at 1980 and this frame starts at 2130; the options run down to 5850, the bottom
  // of Frame2, which the opened height has to clear.
  Frame1.setGeometry(60, 2130, 1740, 1110);
  struct Unit {
    vb::OptionButton& option;
    const char* caption;
    int32_t top;
  };
  for (const Unit& u : {Unit{Option1, "Celsius", 270}, Unit{Option2, "Fahrenheit", 660}}) {
    u.option.setContainer(&Frame1);
    u.option.setCaption(u.caption);
    u.option.setStyle(vb::ButtonStyle::Graphical);
    u.option.setGeometry(120, u.top, 1500, 360);
  }
  Option1.setValue(true);
  Command2.setCaption("Set Alarms");
  Command2.setGeometry(60, 3360, 1740, 420);
  Frame2.setCaption("Probe Offset");
  Frame2.setGeometry(60, 3900, 1740, 1950);
  // The box is placed from its frame's corner, so its top of 300 is 4200 in the window.
  Text1.setContainer(&Frame2);
  Text1.setText("0");
  Text1.setGeometry(120, 300, 1500, 360);
  Text1.setAlignment(vb::Alignment::Center);
  Command5.setContainer(&Frame2);
  Command5.setCaption("Apply and Save Temperature Offset (deg C)");
  Command5.setGeometry(120, 750, 1500, 1080);

  // Converter panel, beyond the right edge.
  Command6.setCaption("HIDE");
  // 2100 lies past the starting width of 1980, so even the button that hides the panel is out of
  // sight until the window is widened.
  Command6.setGeometry(2100, 60, 900, 330);
  struct Line {
    instruments::CToggleSwitch& line;
    const char* caption;
    int32_t left;
  };
  for (const Line& l :
       {Line{CToggleSwitch1, "CONVST", 2100}, Line{CToggleSwitch2, "CLK", 3090}, Line{CToggleSwitch3, "SData", 4080}}) {
    l.line.setCaption(l.caption);
    l.line.setGeometry(l.left, 480, 900, 900);
  }
  CLed14.setGeometry(2100, 1560, 360, 360);
  Label1.setCaption("Duty Adj");
  Label1.setGeometry(2520, 1605, 1200, 270);
  // Label numbers skip 4, which is the large reading, so this table and not the numbering ties
  // labels to values.
  struct Readout {
    vb::Label& label;
    const char* caption;
    blocks::NumericText& value;
  };
  int32_t top = 2100;
  for (const Readout& r :
       {Readout{Label2, "Program Loop Index", NumericText1}, Readout{Label3, "Bit number", NumericText2},
        Readout{Label5, "Bit value", NumericText3}, Readout{Label6, "AD Counts", NumericText4},
        Readout{Label7, "Temp F", NumericText5}, Readout{Label8, "Amp Voltage", NumericText6}}) {
    r.label.setCaption(r.caption);
    r.label.setGeometry(2100, top + 45, 1800, 270);
    r.value.setGeometry(3960, top, 1020, 330);
    // Six rows from 2100 at a step of 390 put the last value at 4050, ending at 4380.
    top += 390;
  }
  Command4.onClick = [this] { Command4_Click(); };
  Command1.onClick = [this] { Command1_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Option1.onClick = [this] { Option1_Click(); };
  Option2.onClick = [this] { Option2_Click(); };
  Command6.onClick = [this] { Command6_Click(); };
  Command5.onClick = [this] { Command5_Click(); };
}

}  // namespace vantrel
