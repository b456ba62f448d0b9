// The summary as designed: a table of sixteen subject rows under two-line headings, the
// temperature and offset columns for the first eight, and the buttons beneath.
#include "monitor/Form30.h"

#include <string>

#include "monitor/Form28.h"
#include "state/System.h"
#include "state/WindowDesign.h"

namespace vantrel {

using design::place;

namespace {

// The two heading lines occupy 8 to 40, which leaves 8 units above the first row.
constexpr int32_t kRowTop = 48;
// Must stay above kCellHeight or neighbouring rows overlap; 22 against 20 leaves a gap of 2.
constexpr int32_t kRowStep = 22;
constexpr int32_t kCellWidth = 76;
constexpr int32_t kCellHeight = 20;

// Headings and cells both take their left edge and width from this table, so a column moves as a
// whole. design() picks the cell columns by position, so reordering entries means changing its
// indexes too.
struct Column {
  int32_t left, width;
  int16_t title, unit;  // Label1 elements; -1 for none
  const char* titleText;
  const char* unitText;
};

// Left to right: ID, number, SpO2, heart rate, breath rate, the two distentions, temperature, offset.
constexpr Column kColumns[] = {
    {12, 120, 0, -1, "Subject ID", ""},
    {140, 56, 1, -1, "No.", ""},
    {204, kCellWidth, 2, 3, "SpO2", "(%)"},
    {284, kCellWidth, 4, 5, "Heart Rate", "(bpm)"},
    {364, kCellWidth, 6, 7, "Breath Rate", "(brpm)"},
    {444, kCellWidth, 8, 10, "Pulse Dist.", "(um)"},
    {524, kCellWidth, 9, 11, "Breath Dist.", "(um)"},
    {604, kCellWidth, 12, 13, "Core Temp.", "(deg)"},
    {684, kCellWidth, 14, 15, "Temp Offset ", "(deg C)"},
};

// Rows count from 0: row 15 starts at 48 + 15 * 22 = 378.
void cell(vb::TextBox& t, int32_t left, int16_t row, int32_t width) {
  t.setText("0");
  t.setAlignment(vb::Alignment::Center);
  place(t, left, kRowTop + row * kRowStep, width, kCellHeight);
}

// Locking stops typing only; the program can still write results into the box.
void readout(vb::TextBox& t, int32_t left, int16_t row, int32_t width = kCellWidth) {
  cell(t, left, row, width);
  t.setLocked(true);
}

}  // namespace

Form30::Form30(System& system) : Window(system, "Form30", "Auto Cycle Summary", true) {
  design();
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
}

void Form30::design() {
  design::clientSize(*this, 772, 456);

  for (const Column& c : kColumns) {
    Label1(c.title).setCaption(c.titleText);
    Label1(c.title).setAlignment(vb::Alignment::Center);
    place(Label1(c.title), c.left, 8, c.width, 16);
    // The ID and number columns have a single heading line, and -1 must not reach Label1 as an
    // index.
    if (c.unit < 0) continue;
    Label1(c.unit).setCaption(c.unitText);
    Label1(c.unit).setAlignment(vb::Alignment::Center);
    place(Label1(c.unit), c.left, 24, c.width, 16);
  }
  // The offset column starts hidden as a whole: these two heading lines, the Text1 boxes and
  // Command3.
  Label1(14).setVisible(false);
  Label1(15).setVisible(false);

  for (int16_t i = 0; i < 16; ++i) {
    Label3(i).setCaption("Subject " + std::to_string(i + 1));
    // Two units lower and shorter than the cells, so the label ends level with its row.
    place(Label3(i), 12, kRowTop + i * kRowStep + 2, 120, 18);
    readout(Text10(i), kColumns[1].left, i, kColumns[1].width);
    readout(Text8(i), kColumns[2].left, i);
    readout(Text7(i), kColumns[3].left, i);
    readout(Text9(i), kColumns[4].left, i);
    readout(Text6(i), kColumns[5].left, i);
    readout(Text15(i), kColumns[6].left, i);
  }
  // Text4 and Text1 hold eight elements, so they cannot share the sixteen-row loop above.
  for (int16_t i = 0; i < 8; ++i) {
    readout(Text4(i), kColumns[7].left, i);
    // Made with cell() rather than readout(), so the offset stays open to typing once shown.
    cell(Text1(i), kColumns[8].left, i, kCellWidth);
    Text1(i).setBackColor(vb::colors::Silver);
    Text1(i).setVisible(false);
  }

  // Follows the table's height: 48 + 16 * 22 + 14 = 414, and the 32-high buttons end at 446,
  // inside the client height of 456.
  const int32_t y = kRowTop + 16 * kRowStep + 14;
  Check1.setCaption("Time Out Timer");
  place(Check1, 12, y + 6, 128, 21);
  Command2.setCaption("Skip Subject");
  place(Command2, 148, y, 120, 32);
  Command1.setCaption("Subject Selection");
  place(Command1, 276, y, 136, 32);
  Command4.setCaption("Apply an offset to the temperature probes");
  place(Command4, 476, y, 284, 32);
  Command3.setCaption("Apply and Save Temperature Offsets (deg C)");
  // Takes exactly the place of Command4, so only one of the two should be visible at a time.
  place(Command3, 476, y, 284, 32);
  Command3.setVisible(false);
}

void Form30::Command1_Click() { sys.Form28.Show(); }

}  // namespace vantrel
