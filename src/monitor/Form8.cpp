/*
 * Lays out the dialog that asks for a file format and a sample rate, then connects its three
 * buttons. The rate is held only in the option buttons, while each format has a button of its own.
 */
#include "monitor/Form8.h"

namespace vantrel {

Form8::Form8(System& system) : Window(system, "Form8", "Save File Type", false) {
  setSize(6120, 4185);

  Label1.setCaption("In which format would you like to save data?");
  Label1.setGeometry(300, 210, 5400, 300);
  Label1.setAlignment(vb::Alignment::Center);
  Label1.setFont({"Arial", 10, true, false});

  Command1.setCaption("Text File");
  Command1.setGeometry(600, 660, 2100, 510);
  Command2.setCaption("Windaq File");
  Command2.setGeometry(3300, 660, 2100, 510);

  Frame1.setCaption("Data File Sample Rate");
  Frame1.setGeometry(600, 1380, 4800, 840);
  struct Rate {
    vb::OptionButton& option;
    const char* caption;
    int32_t left;
  };
  // The left offsets count from Frame1, so the last option ends at 3360 + 1200 = 4560, inside its
  // width of 4800.
  for (const Rate& r : {Rate{Option1, "1 Hz", 240}, Rate{Option2, "5 Hz", 1800}, Rate{Option3, "15 Hz", 3360}}) {
    r.option.setContainer(&Frame1);
    r.option.setCaption(r.caption);
    r.option.setGeometry(r.left, 360, 1200, 300);
  }
  // Preselects 1 Hz, so a rate is set even if the operator picks none.
  Option1.setValue(true);

  Label2.setCaption("NOTE: Only the text file type has the ability to save custom ID labels and computer time data.");
  Label2.setGeometry(300, 2370, 5400, 540);
  Label2.setAlignment(vb::Alignment::Center);

  Command3.setCaption("Cancel");
  Command3.setGeometry(2250, 3060, 1500, 450);

  // Placed at 6300, beyond the window's width of 6120, and hidden as well.
  TextBox1.setGeometry(6300, 240, 1500, 330);
  TextBox1.setVisible(false);

  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
}

}  // namespace vantrel
