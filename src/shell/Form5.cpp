/*
 * Lays out the main menu once, in the constructor, and connects button clicks to handlers. The
 * handlers here show another window or store a setting in the shared Globals; those for monitoring
 * and closing are defined apart, beside the code they lead into. The status line and the version
 * label hold provisional texts: start-up rewrites or hides the first after looking for boards, and
 * a calibration result may replace the second.
 */
#include "shell/Form5.h"

#include "platform/vbrt/NumberParse.h"
#include "setup/Form2.h"
#include "shell/Form14.h"
#include "state/System.h"

namespace vantrel {

namespace {
constexpr const char* kWinDaqProgram = "C:\\WINDAQ\\windaq32.exe";

// Takes the font by value so callers can pass a braced list, then moves it into the label.
void centred(vb::Label& l, vb::Font font, vb::Color fore) {
  l.setAlignment(vb::Alignment::Center);
  l.setFont(std::move(font));
  l.setForeColor(fore);
}
}  // namespace

Form5::Form5(System& system) : Window(system, "Form5", "Vantrel Main", true) {
  setSize(6720, 6915);

  Picture1.setGeometry(0, 0, 6600, 1560);
  Picture1.setBackColor(vb::colors::DarkBlue);
  Picture1.setBordered(false);
  for (vb::Label* l : {&Label1, &Label3}) {
    // As children of the banner the labels are placed relative to it, and being transparent they
    // let its dark blue show through.
    l->setContainer(&Picture1);
    l->setTransparent(true);
  }
  Label1.setCaption("Vantrel");
  Label1.setGeometry(0, 240, 6600, 660);
  centred(Label1, {"Arial", 26, true, false}, vb::colors::White);
  Label3.setCaption("Pulse Oximetry for Laboratory Mice and Rats");
  Label3.setGeometry(0, 990, 6600, 330);
  centred(Label3, {"Arial", 10, false, true}, vb::colors::LightGrey);

  Label2.setCaption("Returning to Main Menu, please wait .....");
  Label2.setGeometry(300, 1710, 6000, 420);
  centred(Label2, {"Arial", 10, true, false}, vb::colors::White);
  Label2.setBackColor(vb::colors::DarkBlue);
  Label2.setVisible(false);

  // Holds a base reference, so plain and block buttons can share one table and one layout loop.
  struct Button {
    vb::CommandButton& button;
    const char* caption;
  };
  // Steps of 720 put the buttons at 2280, 3000, 3720 and 4440. The last ends at 5040, above the
  // status line at 5250.
  int32_t top = 2280;
  for (const Button& b : {Button{Command3, "Monitor Subject"}, Button{CommandButton2, "Free Training"},
                          Button{CommandButton1, "Open Windaq"}, Button{Command4, "Close Program"}}) {
    b.button.setCaption(b.caption);
    b.button.setGeometry(1650, top, 3300, 600);
    b.button.setFont({"Arial", 11, true, false});
    top += 720;
  }

  Text1.setText("Detecting Hardware..........");
  Text1.setGeometry(300, 5250, 6000, 360);
  Text1.setLocked(true);
  Text1.setBordered(false);
  Text1.setAlignment(vb::Alignment::Center);
  Text1.setFont({"Arial", 10, true, false});
  Text1.setForeColor(vb::colors::DarkRed);

  Label6.setCaption("Version: 1.6");
  Label6.setGeometry(300, 5700, 6000, 330);
  centred(Label6, {"Arial", 12, true, true}, vb::colors::ButtonText);

  Label4.setCaption("For research with laboratory animals only. Not for use on humans.");
  Label4.setGeometry(300, 6090, 6000, 270);
  centred(Label4, {"Arial", 8, false, false}, vb::colors::Grey);

  CBExecute1.setCommand(kWinDaqProgram);

  // Developer settings, hidden and placed beyond the window's right edge.
  Command1.setCaption("Set Wavelengths");
  Command1.setGeometry(7200, 240, 2400, 420);
  Text3.setText("25");
  Text3.setGeometry(7200, 780, 900, 330);
  Command5.setCaption("Set New Breathing Cutoff");
  Command5.setGeometry(8220, 735, 2400, 420);
  Frame1.setCaption("Coefficient");
  Frame1.setGeometry(7200, 1320, 3420, 1080);
  Option1.setContainer(&Frame1);
  Option1.setCaption("QVT Method");
  Option1.setGeometry(120, 240, 3000, 300);
  // Both options sit in the same frame and so form one group: choosing one clears the other.
  Option1.setValue(true);
  Option2.setContainer(&Frame1);
  Option2.setCaption("Webster Method");
  Option2.setGeometry(120, 600, 3000, 300);
  Check5.setCaption("Temperature compensate LED's");
  Check5.setGeometry(7200, 2520, 3420, 300);
  TextBox3.setGeometry(7200, 2940, 1500, 330);
  TextBox1.setGeometry(8820, 2940, 1500, 330);
  // The two option buttons need no entry of their own, as hiding Frame1 hides what it contains.
  for (vb::Control* c :
       std::initializer_list<vb::Control*>{&Command1, &Text3, &Command5, &Frame1, &Check5, &TextBox3, &TextBox1})
    c->setVisible(false);

  Command3.onClick = [this] { Command3_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  CommandButton2.onClick = [this] { CommandButton2_Click(); };
  Command1.onClick = [this] { Command1_Click(); };
  Command5.onClick = [this] { Command5_Click(); };
}

void Form5::CommandButton2_Click() { sys.Form14.Show(); }

void Form5::Command1_Click() { sys.Form2.Show(); }

// The cutoff changes only on this click: the constructor writes "25" into the box but does not
// store it.
void Form5::Command5_Click() { sys.Globals.BreathingCutoff = static_cast<float>(vbrt::val(Text3.text())); }

}  // namespace vantrel
