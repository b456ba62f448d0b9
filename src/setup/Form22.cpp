// The chart as a table of bordered labels on a white picture, its heading row bold; the
// caution in red beneath it.
#include "setup/Form22.h"

#include "state/WindowDesign.h"

namespace vantrel {

using design::place;
using design::placeIn;

namespace {

// The bounds come from the class, so a surplus entry does not compile, but a forgotten one becomes
// a null pointer passed to setCaption(); blank cells therefore need "". The weight texts of the
// weight check are separate literals and must be changed along with these.
constexpr const char* kChart[Form22::kChartRows][Form22::kChartColumns] = {
    {"Size", "Mouse, unshaven", "Mouse, shaven", "Rat"},
    {"XS", "1-15 g", "1-20 g", ""},
    {"S", "over 15 g", "over 20 g", "5-30 g"},
    {"M", "", "", "31-100 g"},
    {"L", "", "", "101-300 g"},
    {"XL", "", "", "301-500 g"},
    {"2XL", "", "", "over 500 g"},
    {"Thigh", "under 60 g", "under 60 g", "up to 100 g"},
    {"Foot", "", "", "over 100 g"},
};

constexpr int32_t kCellWidth = 136, kCellHeight = 26, kSizeWidth = 64;

}  // namespace

Form22::Form22(System& system) : Window(system, "Form22", "Sizing Chart", false) {
  design();
  Command1.onClick = [this] { Command1_Click(); };
}

void Form22::design() {
  // One narrow size column and three wide ones give 64 + 408 = 472. The height is 40 for the title
  // plus nine rows of 26, 274 in all.
  const int32_t chartWidth = kSizeWidth + 3 * kCellWidth;
  const int32_t chartHeight = 40 + kChartRows * kCellHeight;
  design::clientSize(*this, chartWidth + 48, chartHeight + 176);

  Picture1.setBackColor(vb::colors::White);
  place(Picture1, 16, 16, chartWidth + 16, chartHeight + 8);
  Label2.setCaption("Sizing Chart");
  Label2.setAlignment(vb::Alignment::Center);
  Label2.setFontSize(14);
  Label2.setFontBold(true);
  Label2.setBackColor(vb::colors::White);
  placeIn(Picture1, Label2, 8, 6, chartWidth, 28);

  for (int16_t r = 0; r < kChartRows; ++r) {
    int32_t left = 8;
    for (int16_t c = 0; c < kChartColumns; ++c) {
      // The columns start at 8, 72, 208 and 344 and end at 480, which leaves 8 free at the right
      // edge of the picture.
      const int32_t width = c == 0 ? kSizeWidth : kCellWidth;
      vb::Label& l = cell(r, c);
      l.setCaption(kChart[r][c]);
      l.setAlignment(vb::Alignment::Center);
      l.setBordered(true);
      l.setFontSize(10);
      l.setFontBold(r == 0 || c == 0);
      l.setBackColor(r == 0 ? vb::colors::LightGrey : vb::colors::White);
      // Positions are relative to Picture1, not to the window. The last row starts at 40 + 8 * 26
      // = 248 and ends at 274.
      placeIn(Picture1, l, left, 40 + r * kCellHeight, width, kCellHeight);
      left += width;
    }
  }

  // The picture ends at 16 + 282 = 298, so the caution starts 12 below it, at 310.
  const int32_t below = 16 + chartHeight + 20;
  Label1.setCaption("CAUTION:");
  Label1.setForeColor(vb::colors::Red);
  Label1.setFontSize(12);
  Label1.setFontBold(true);
  place(Label1, 16, below, 120, 22);
  Text1.setText(
      "Use of any sensor outside of its intended weight range is known to result in inaccurate arterial oxygen "
      "saturation readings");
  // Locked, the box shows the caution without letting the operator edit it; multi-line lets the
  // long sentence wrap.
  Text1.setLocked(true);
  Text1.setMultiLine(true);
  Text1.setFontSize(10);
  place(Text1, 16, below + 26, chartWidth + 16, 56);

  Command1.setCaption("Back to Subject Selection");
  Command1.setFontSize(10);
  Command1.setFontBold(true);
  // Right-aligned with the picture: both end at 504.
  place(Command1, 16 + chartWidth + 16 - 232, below + 94, 232, 40);
}

}  // namespace vantrel
