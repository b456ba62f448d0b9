/*
 * Builds the window in three blocks, from top to bottom results, data file and auto run, then
 * connects the controls to member handlers. Wiring comes last, so no value set during construction
 * can reach a handler. Buttons bring in the operator's requests, while User1 and User2 bring in
 * the timed steps through the same kind of callback. Whether an auto run is going on is read from
 * the shared sys.Globals.
 */
#include "monitor/Form11.h"

#include "state/System.h"

namespace vantrel {

namespace {
// Only the middle byte is set, so the colour is green whether the outer bytes are ordered red-blue
// or blue-red.
constexpr vb::Color kActiveGreen = 0x00C000;
}  // namespace

Form11::Form11(System& system) : Window(system, "Form11", "Quick Averaging Diagnostics", false) {
  setSize(7920, 7665);

  CSlider1.setCaption("Average (sec)");
  CSlider1.setGeometry(240, 180, 4500, 900);
  CSlider1.setRange(5, 60);
  CSlider1.setValue(20);
  Command1.setCaption("Begin Diagnostics");
  Command1.setGeometry(4950, 360, 2610, 480);

  // Pairs label and box explicitly because their numbers do not match: Label4 goes with Text15,
  // Label5 with Text7. The reference members keep the controls writable through the const loop
  // variable.
  struct Result {
    vb::Label& label;
    const char* caption;
    vb::TextBox& box;
  };
  int32_t top = 1200;
  for (const Result& r : {Result{Label3, "Pulse Distention:", Text6}, Result{Label4, "Breath Distention:", Text15},
                          Result{Label5, "Heart Rate:", Text7}, Result{Label6, "Oxygen Saturation:", Text8},
                          Result{Label7, "Breath Rate:", Text9}}) {
    r.label.setCaption(r.caption);
    r.label.setGeometry(240, top + 60, 2250, 300);
    r.label.setAlignment(vb::Alignment::Right);
    r.box.setGeometry(2580, top, 2250, 360);
    r.box.setLocked(true);
    r.box.setAlignment(vb::Alignment::Center);
    r.box.setFont({"Arial", 10, true, false});
    r.box.setBackColor(vb::colors::White);
    // Rows start at 1200, 1620, 2040, 2460 and 2880; the last box ends at 3240, so a sixth row
    // would run into Frame1 at 3420.
    top += 420;
  }

  Frame1.setCaption("Data File");
  Frame1.setGeometry(240, 3420, 7320, 1500);
  // Positions below are measured from the frame, not the window; Command3 at 150, 330 would
  // otherwise land on the slider.
  for (vb::Control* c : std::initializer_list<vb::Control*>{&Command3, &Option2, &Option1, &Label1, &Text1, &Label2})
    c->setContainer(&Frame1);
  Command3.setCaption("Write Data to File");
  Command3.setGeometry(150, 330, 2100, 420);
  Option2.setCaption("New File");
  Option2.setGeometry(2460, 300, 1650, 300);
  Option1.setCaption("Append to File");
  Option1.setGeometry(2460, 660, 1650, 300);
  Option1.setEnabled(false);
  Label1.setCaption("Data Set");
  Label1.setGeometry(4500, 270, 1200, 270);
  Label1.setAlignment(vb::Alignment::Center);
  Text1.setGeometry(4500, 570, 1200, 330);
  Text1.setLocked(true);
  Text1.setAlignment(vb::Alignment::Center);
  Label2.setGeometry(150, 1080, 7020, 270);

  Frame2.setCaption("Auto Run Diagnostic");
  Frame2.setGeometry(240, 5040, 7320, 1440);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&Option4, &Option5, &Option6, &Text2, &Command5, &Command4})
    c->setContainer(&Frame2);
  struct Interval {
    vb::OptionButton& option;
    const char* caption;
    int32_t left;
  };
  for (const Interval& i : {Interval{Option4, "5 Minute", 150}, Interval{Option5, "10 Minute", 1590},
                            Interval{Option6, "15 Minute", 3030}}) {
    i.option.setCaption(i.caption);
    i.option.setGeometry(i.left, 330, 1350, 330);
    i.option.setBackColor(vb::colors::Silver);
  }
  Text2.setText("Auto Run Diagnostic is Active");
  Text2.setGeometry(150, 870, 4230, 390);
  Text2.setLocked(true);
  Text2.setAlignment(vb::Alignment::Center);
  Text2.setFontBold(true);
  Text2.setBackColor(kActiveGreen);
  Command5.setCaption("Start Auto Run Diagnostic");
  Command5.setGeometry(4500, 270, 2670, 420);
  Command4.setCaption("Stop ");
  Command4.setGeometry(4500, 810, 2670, 420);

  Command2.setCaption("Close Window");
  Command2.setGeometry(5460, 6600, 2100, 450);

  // 300000 milliseconds is 5 minutes, equal to the shortest of the three choices above.
  Timer1.setInterval(300000);

  // The handlers capture this, so the window must stay at one address for as long as a control can
  // fire.
  Option2.onClick = [this] { Option2_Click(); };
  Command1.onClick = [this] { Command1_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
  Command5.onClick = [this] { Command5_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  User1.onRunBlock = [this] { User1_RunBlock(); };
  User2.onRunBlock = [this] { User2_RunBlock(); };
}

void Form11::Option2_Click() {
  // Outside an auto run the choice of a new file stands; during one, selecting Option1 takes it
  // back.
  if (sys.Globals.AutoRunInProgress) Option1.setValue(true);
}

}  // namespace vantrel
