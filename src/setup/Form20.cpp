// Two frames side by side, mice on the left and rats on the right, one button per class.
#include "setup/Form20.h"

#include "state/WindowDesign.h"

namespace vantrel {

using design::place;
using design::placeIn;

namespace {

constexpr int32_t kButtonWidth = 232;
constexpr int32_t kButtonHeight = 40;
// A step is the button height plus a gap of 8; changing the height alone changes the gap.
constexpr int32_t kButtonStep = 48;

// Gives a button the common look and puts it in `row`, counted from 0, so row 2 starts at 24 + 2 *
// 48 = 120 inside its frame.
void classButton(vb::Frame& frame, vb::CommandButton& b, const char* caption, int row) {
  b.setCaption(caption);
  b.setFontSize(10);
  b.setFontBold(true);
  placeIn(frame, b, 12, 24 + row * kButtonStep, kButtonWidth, kButtonHeight);
}

}  // namespace

Form20::Form20(System& system) : Window(system, "Form20", "Subject Selection", false) {
  design();
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  Command5.onClick = [this] { Command5_Click(); };
}

void Form20::design() {
  design::clientSize(*this, 560, 236);

  Label1.setCaption("Choose the subject that you wish to monitor:");
  Label1.setFontSize(12);
  Label1.setFontBold(true);
  place(Label1, 16, 12, 512, 24);

  const int32_t frameWidth = kButtonWidth + 24;
  // Room for three rows, as the rats need; the mouse frame takes the same height with two, so both
  // frames end level at 48 + 172 = 220.
  const int32_t frameHeight = 24 + 3 * kButtonStep + 4;
  Frame1.setCaption("Mouse");
  place(Frame1, 16, 48, frameWidth, frameHeight);
  classButton(Frame1, Command1, "Neonatal Mouse", 0);
  classButton(Frame1, Command2, "Adult Mouse", 1);

  Frame2.setCaption("Rat");
  // The left edge is 16 + 256 + 16 = 288, and the right edge of 544 leaves the same margin of 16
  // in the client width of 560.
  place(Frame2, 32 + frameWidth, 48, frameWidth, frameHeight);
  classButton(Frame2, Command3, "Neonatal Rat", 0);
  classButton(Frame2, Command4, "Medium Rat <= 100 grams", 1);
  classButton(Frame2, Command5, "Large Rat > 100 grams", 2);
}

}  // namespace vantrel
