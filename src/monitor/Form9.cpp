/*
 * Builds the compact monitoring window, connects its clicks to their handlers and carries out the
 * buttons that change windows. Those clicks go through the navigation functions shared with Form4,
 * which hold the rules on what is hidden, shown or refused. "Main Menu" is the one handler here
 * with steps of its own, since its wait lies between the two halves of the return.
 */
#include "monitor/Form9.h"

#include <string>

#include "monitor/Form4.h"
#include "monitor/MonitoringNavigation.h"
#include "shell/Form5.h"
#include "state/System.h"
#include "state/WindowDesign.h"

namespace vantrel {

namespace {

// The wait after "Main Menu": a fixed count that does not yield, holding "Monitor Subject"
// disabled throughout.
constexpr int32_t kMainMenuWaitCount = 500000;

void button(vb::CommandButton& b, std::string caption, int32_t x, int32_t y, int32_t w, int32_t h) {
  b.setCaption(std::move(caption));
  design::place(b, x, y, w, h);
}

void readout(vb::TextBox& t, std::string text, int32_t x, int32_t y, int32_t w, int32_t h, float points) {
  // Locked keeps the operator from typing into the box, while the program can still replace the
  // text; the text given here stands until it does.
  t.setText(std::move(text));
  t.setLocked(true);
  t.setAlignment(vb::Alignment::Center);
  t.setFontSize(points);
  t.setFontBold(true);
  design::place(t, x, y, w, h);
}

}  // namespace

Form9::Form9(System& system) : Window(system, "Form9", "Basic Monitoring", false) {
  // design() ticks Check9, so it runs before the handlers are connected: a click raised by that
  // change would run Check9_Click, which writes to Form4 while this window is still being built.
  design();
  Command1.onClick = [this] { Command1_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
  Command13.onClick = [this] { Command13_Click(); };
  Command15.onClick = [this] { Command15_Click(); };
  Command16.onClick = [this] { Command16_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Command9.onClick = [this] { Command9_Click(); };
  Check9.onClick = [this] { Check9_Click(); };
  CommandButton1.onClick = [this] { CommandButton1_Click(); };
  CommandButton2.onClick = [this] { CommandButton2_Click(); };
  CommandButton3.onClick = [this] { CommandButton3_Click(); };
}

void Form9::design() {
  setSize(design::px(736), design::px(420));

  button(CommandButton1, "Start/Reset", 8, 8, 120, 40);
  button(CommandButton2, "Pause", 132, 8, 100, 40);
  button(CommandButton3, "Stop", 236, 8, 100, 40);
  Check9.setCaption("Cruise Control");
  Check9.setStyle(vb::ButtonStyle::Graphical);
  Check9.setValue(vb::CheckBox::Checked);
  Check9.setFontBold(true);
  design::place(Check9, 532, 8, 180, 40);

  button(Command1, "Premium Monitoring", 8, 56, 150, 32);
  button(Command3, "Main Menu", 162, 56, 110, 32);
  button(Command13, "Multiplexer Menu", 276, 56, 130, 32);
  button(Command15, "View Temperature Window", 410, 56, 180, 32);
  button(Command16, "Sch", 594, 56, 60, 32);

  button(Command2, "Set Alarms", 8, 96, 110, 32);
  button(Command9, "Alarm Silent", 122, 96, 120, 32);
  button(Command4, "Mark Trend File", 246, 96, 130, 32);
  readout(Text11, "0", 380, 98, 50, 28, 10);
  Label2.setCaption("Subject:");
  Label2.setFontBold(true);
  design::place(Label2, 540, 102, 70, 22);
  readout(Text20, "1", 614, 98, 60, 28, 12);
  Text20.setBackColor(vb::colors::White);

  struct Row {
    const char* head;
    vb::TextBox& value;
    vb::Color color;
  };
  // The row order is also the Label1 index, which keeps a head beside its readout; a sixth row
  // needs a larger Label1 array and a higher loop bound as well.
  const Row rows[] = {
      {"Pulse Distention:", Text6, vb::colors::Red},  {"Breath Distention:", Text2, vb::colors::Blue},
      {"Heart Rate:", Text7, vb::colors::Red},        {"Oxygen Saturation:", Text8, vb::colors::Red},
      {"Breath Rate:", Text9, vb::colors::Blue},
  };
  for (int16_t k = 0; k < 5; ++k) {
    // Rows are 46 apart and boxes 40 high, leaving gaps of 6: k = 0 starts at 144, k = 4 starts at
    // 328 and ends at 368.
    const int32_t top = 144 + k * 46;
    Label1(k).setCaption(rows[k].head);
    Label1(k).setFontSize(11);
    Label1(k).setFontBold(true);
    design::place(Label1(k), 8, top + 10, 190, 24);
    readout(rows[k].value, "0", 204, top, 180, 40, 16);
    rows[k].value.setForeColor(rows[k].color);
    rows[k].value.setBackColor(vb::colors::WindowBackground);
  }

  Text12.setLocked(true);
  Text12.setBordered(false);
  Text12.setAlignment(vb::Alignment::Center);
  Text12.setBackColor(vb::colors::DarkOlive);
  Text12.setForeColor(vb::colors::Yellow);
  Text12.setFontSize(12);
  Text12.setFontBold(true);
  design::place(Text12, 400, 144, 312, 40);
  design::place(CStripChart1, 400, 196, 312, 178);
}

void Form9::Command3_Click() {
  // A refusal ends the click with this window still shown and "Monitor Subject" untouched.
  if (!returnToMainMenu(sys, *this)) return;
  for (int32_t i = 0; i <= kMainMenuWaitCount; ++i) sys.Form5.Command3.setEnabled(false);
  // Has to follow the loop, which leaves the button disabled; without this call "Monitor Subject"
  // would stay unusable and the banner would remain.
  endMainMenuWait(sys);
}

void Form9::Command1_Click() { swapMonitoringWindow(sys, *this, sys.Form4); }
void Form9::Command13_Click() { showMultiplexerWindow(sys); }
void Form9::Command15_Click() { showTemperatureWindow(sys); }
void Form9::Command16_Click() { showScheduler(sys); }

}  // namespace vantrel
