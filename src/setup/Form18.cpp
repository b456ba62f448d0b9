// The five class frames lie on top of each other; the subject choice shows one. The neonatal
// mouse's frame shows by design.
#include "setup/Form18.h"

#include <initializer_list>

#include "state/WindowDesign.h"

namespace vantrel {

using design::place;
using design::placeIn;

namespace {

constexpr int32_t kFrameLeft = 16, kFrameTop = 44;
constexpr int32_t kButtonWidth = 256, kButtonHeight = 40, kButtonStep = 48;
// Leaves 12 on either side of a button, matching the left offset of 12 used in classFrame.
constexpr int32_t kFrameWidth = kButtonWidth + 24;
// Sized for five rows, the longest list (the adult mouse's). The fifth button ends at 24 + 4 * 48
// + 40 = 256, which leaves 12 below it in a height of 268. A sixth button needs a larger factor
// here.
constexpr int32_t kFrameHeight = 24 + 5 * kButtonStep + 4;

// Pairs a button with its caption for one classFrame call. The button is held by reference, so the
// call configures the window's own control.
struct SensorButton {
  vb::CommandButton& button;
  const char* caption;
};

// Sets up one class's frame and stacks its buttons from top to bottom in list order. All frames
// get the same place and size, so at most one call should pass `shown` as true.
void classFrame(vb::Frame& frame, const char* caption, std::initializer_list<SensorButton> buttons, bool shown) {
  frame.setCaption(caption);
  place(frame, kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
  frame.setVisible(shown);
  int32_t row = 0;
  for (const SensorButton& s : buttons) {
    s.button.setCaption(s.caption);
    s.button.setFontSize(10);
    s.button.setFontBold(true);
    // row++ yields the row before counting on, so the tops run 24, 72, 120 and so on, with 8
    // between buttons.
    placeIn(frame, s.button, 12, 24 + row++ * kButtonStep, kButtonWidth, kButtonHeight);
  }
}

}  // namespace

// The button numbers have gaps (8 to 10, 14 and 21 do not exist), so each handler is bound by
// name. A button added to a frame needs its own line here, or a click on it does nothing.
Form18::Form18(System& system) : Window(system, "Form18", "Sensor Selection", false) {
  design();
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  Command5.onClick = [this] { Command5_Click(); };
  Command6.onClick = [this] { Command6_Click(); };
  Command7.onClick = [this] { Command7_Click(); };
  Command11.onClick = [this] { Command11_Click(); };
  Command12.onClick = [this] { Command12_Click(); };
  Command13.onClick = [this] { Command13_Click(); };
  Command15.onClick = [this] { Command15_Click(); };
  Command16.onClick = [this] { Command16_Click(); };
  Command17.onClick = [this] { Command17_Click(); };
  Command18.onClick = [this] { Command18_Click(); };
  Command19.onClick = [this] { Command19_Click(); };
  Command20.onClick = [this] { Command20_Click(); };
  Command22.onClick = [this] { Command22_Click(); };
  Command23.onClick = [this] { Command23_Click(); };
  Command24.onClick = [this] { Command24_Click(); };
}

void Form18::design() {
  // The client area follows from the frame constants: 280 + 32 = 312 wide and 44 + 268 + 16 = 328
  // high.
  design::clientSize(*this, kFrameWidth + 2 * kFrameLeft, kFrameTop + kFrameHeight + 16);

  Label2.setCaption("Select a sensor:");
  Label2.setFontSize(12);
  Label2.setFontBold(true);
  place(Label2, kFrameLeft, 12, kFrameWidth, 24);

  classFrame(Frame1, "Neonatal Mouse",
             {{Command1, "XS Collar Sensor"}, {Command2, "XS Throat Sensor"}, {Command4, "Thigh Sensor"}}, true);
  // Row order comes from this list and not from the button numbers: Command7 is fourth and
  // Command3 fifth.
  classFrame(Frame2, "Adult Mouse",
             {{Command11, "S Collar Sensor"},
              {Command12, "S Throat Sensor"},
              {Command13, "Thigh Sensor"},
              {Command7, "Paw Sensor"},
              {Command3, "MRI Sensor with Thigh Clip"}},
             false);
  classFrame(Frame3, "Neonatal Rat",
             {{Command15, "S Collar Sensor"}, {Command16, "S Throat Sensor"}, {Command17, "Thigh Sensor"}}, false);
  classFrame(Frame4, "Medium Rat",
             {{Command18, "M Collar Sensor"},
              {Command19, "M Throat Sensor"},
              {Command20, "Thigh Sensor"},
              {Command5, "MRI Sensor with Thigh Clip"}},
             false);
  classFrame(Frame5, "Large Rat",
             {{Command22, "L, XL, 2XL Collar Sensor"},
              {Command23, "L, XL, 2XL Throat Sensor"},
              {Command24, "Foot Sensor"},
              {Command6, "MRI Sensor with Foot Clip"}},
             false);
}

}  // namespace vantrel
