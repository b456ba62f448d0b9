// The multiplexer window as designed, in manual mode: the subject options down the left with
// their custom IDs beside them, the mode and window buttons on the right (the auto-mode ones
// hidden), and the address switches along the bottom.
#include "monitor/Form28.h"

#include <string>

#include "state/WindowDesign.h"

namespace vantrel {

using design::place;
using design::placeIn;

namespace {

constexpr int32_t kRowTop = 28;    // first subject row, pixels from the window's top
constexpr int32_t kRowStep = 24;
constexpr int32_t kRightColumn = 352;

}  // namespace

Form28::Form28(System& system) : Window(system, "Form28", "Manual Multiplexer", false) {
  design();
  Option1.onClick = [this](int16_t Index) { Option1_Click(Index); };
  Command1.onClick = [this] { Command1_Click(); };
  Command5.onClick = [this] { Command5_Click(); };
  Command6.onClick = [this] { Command6_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  CommandButton1.onClick = [this] { CommandButton1_Click(); };
}

void Form28::design() {
  design::clientSize(*this, 560, 536);

  // Subject rows: option and box share a row; the box shows in auto mode only.
  Frame1.setCaption("Custom ID ");
  place(Frame1, 128, 8, 208, 8 + 20 + 16 * kRowStep);
  for (int16_t i = 0; i < 16; ++i) {
    const std::string subject = "Subject " + std::to_string(i + 1);
    const int32_t y = kRowTop + i * kRowStep;
    Option1(i).setCaption(subject);
    place(Option1(i), 16, y, 104, 21);
    Check1(i).setCaption(subject);
    place(Check1(i), 16, y, 104, 21);
    Check1(i).setVisible(false);
    Text1(i).setText(subject);
    placeIn(Frame1, Text1(i), 12, y - 8, 184, 21);
  }

  // Auto-cycle settings, hidden until "Auto Cycle".
  Frame2.setCaption("Time Interval");
  place(Frame2, kRightColumn, 76, 200, 148);
  Frame2.setVisible(false);
  Option2.setCaption("Valid SpO2");
  placeIn(Frame2, Option2, 12, 22, 176, 21);
  Option3.setCaption("Valid Heart Rate");
  placeIn(Frame2, Option3, 12, 46, 176, 21);
  Option4.setCaption("Valid Breath Rate");
  placeIn(Frame2, Option4, 12, 70, 176, 21);
  Option2.setValue(true);
  Label2.setCaption("Seconds:");
  placeIn(Frame2, Label2, 12, 108, 64, 18);
  Combo1.setText("5");
  placeIn(Frame2, Combo1, 80, 104, 100, 21);

  // Mode and window buttons.
  Command1.setCaption("X");
  place(Command1, 524, 4, 28, 24);
  Command6.setCaption("Auto Cycle");
  place(Command6, kRightColumn, 36, 200, 32);
  CommandButton1.setCaption("Start Auto Cycle");
  place(CommandButton1, kRightColumn, 236, 200, 36);
  CommandButton1.setFontBold(true);
  CommandButton1.setVisible(false);
  Command2.setCaption("Auto Cycle Summary");
  place(Command2, kRightColumn, 280, 200, 32);
  Command2.setVisible(false);
  Command4.setCaption("Return to Manual Select");
  place(Command4, kRightColumn, 320, 200, 32);
  Command4.setVisible(false);
  Command5.setCaption("Close ");
  place(Command5, kRightColumn, 388, 200, 32);

  // Address switches and their lines.
  Frame3.setCaption("Multiplexer Address");
  place(Frame3, 8, 436, 544, 92);
  instruments::CToggleSwitch* switches[] = {&CToggleSwitch1, &CToggleSwitch2, &CToggleSwitch3, &CToggleSwitch4,
                                            &CToggleSwitch5};
  const char* captions[] = {"A2", "A1", "A0", "Lwr EN", "Upr EN"};
  const int32_t lefts[] = {16, 80, 144, 260, 408};
  for (int i = 0; i < 5; ++i) {
    switches[i]->setCaption(captions[i]);
    placeIn(Frame3, *switches[i], lefts[i], 20, 56, 44);
  }
  Label3.setCaption("Enable Lower 8 Switches");
  Label3.setAlignment(vb::Alignment::Center);
  placeIn(Frame3, Label3, 218, 66, 140, 18);
  Label4.setCaption("Enable Upper 8 Switches");
  Label4.setAlignment(vb::Alignment::Center);
  placeIn(Frame3, Label4, 366, 66, 140, 18);

  daq::DigitalBitOut* lines[] = {&DigitalBitOut1, &DigitalBitOut2, &DigitalBitOut3,
                                 &DigitalBitOut4, &DigitalBitOut5, &DigitalBitOut6};
  for (int32_t bit = 0; bit < 6; ++bit) lines[bit]->setBitNum(bit);

  // Copies of the subject number, beyond the right edge.
  Label1.setCaption("1");
  place(Label1, 600, 8, 40, 18);
  place(NumericText2, 600, 32, 40, 21);
}

void Form28::Command1_Click() { Hide(); }

void Form28::Command5_Click() { Hide(); }

}  // namespace vantrel
