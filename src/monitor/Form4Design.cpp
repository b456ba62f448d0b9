// The monitoring window as designed: window buttons along the top, the four trend scopes down
// the left with their range controls beside each, the readouts, banners, pleth chart and
// motion controls on the right. Geometry in pixels (design::place keeps it in twips).
#include <string>

#include "monitor/Form4.h"
#include "state/WindowDesign.h"

namespace vantrel {

namespace {

// Takes the blocks buttons as well as the vb ones, since both can be passed as a
// vb::CommandButton. The caption comes by value so that it can be moved into the control.
void button(vb::CommandButton& b, std::string caption, int32_t x, int32_t y, int32_t w, int32_t h) {
  b.setCaption(std::move(caption));
  design::place(b, x, y, w, h);
}

// A text box the operator only reads.
void readout(vb::TextBox& t, std::string text, int32_t x, int32_t y, int32_t w, int32_t h, float points, bool bold) {
  t.setText(std::move(text));
  // Locking stops typing but not setText, so code can go on filling the box.
  t.setLocked(true);
  t.setAlignment(vb::Alignment::Center);
  t.setFontSize(points);
  t.setFontBold(bold);
  design::place(t, x, y, w, h);
}

void label(vb::Label& l, std::string caption, int32_t x, int32_t y, int32_t w, int32_t h, bool bold) {
  l.setCaption(std::move(caption));
  l.setFontBold(bold);
  design::place(l, x, y, w, h);
}

// The zoom toggles: graphical, white bold on dark blue, released.
void zoomToggle(vb::CheckBox& c, std::string caption, int32_t x, int32_t y) {
  c.setCaption(std::move(caption));
  c.setStyle(vb::ButtonStyle::Graphical);
  c.setBackColor(vb::colors::DarkBlue);
  c.setForeColor(vb::colors::White);
  c.setFontBold(true);
  // Same size as the "Up" and "Down" buttons, so the four controls beside a scope form one even
  // column.
  design::place(c, x, y, 84, 28);
}

// A borderless message strip in bold yellow on the given colour. It sets no text; a caller that
// wants some at the start adds it afterwards, as is done for Text19.
void banner(vb::TextBox& t, vb::Color back, int32_t x, int32_t y, int32_t w, int32_t h) {
  t.setLocked(true);
  t.setBordered(false);
  t.setAlignment(vb::Alignment::Center);
  t.setBackColor(back);
  t.setForeColor(vb::colors::Yellow);
  t.setFontSize(12);
  t.setFontBold(true);
  design::place(t, x, y, w, h);
}

}  // namespace

void Form4::design() {
  // setSize takes twips, so the pixel sizes go through design::px here, while design::place is
  // given plain pixels.
  setSize(design::px(1296), design::px(930));

  // Top rows: acquisition, recording and alarms; then the window buttons.
  button(CommandButton1, "Start/Reset", 8, 8, 120, 40);
  button(CommandButton2, "Pause", 132, 8, 100, 40);
  button(CommandButton3, "Stop", 236, 8, 100, 40);
  button(Command10, "Start Recording Data", 360, 8, 340, 40);
  button(Command4, "Mark Trend File", 704, 8, 130, 40);
  readout(Text11, "0", 838, 14, 50, 28, 10, true);
  button(Command3, "Set Alarms", 912, 8, 110, 40);
  button(Command9, "Alarm Silent", 1026, 8, 120, 40);

  button(Command1, "Main Menu", 8, 54, 110, 32);
  button(Command2, "Summary", 122, 54, 100, 32);
  button(Command12, "View Diagnostic Window", 226, 54, 170, 32);
  button(Command13, "Multiplexer Menu", 400, 54, 130, 32);
  button(Command15, "View Temperature Window", 534, 54, 180, 32);
  button(Command16, "Sch", 718, 54, 60, 32);
  button(Command5, "View Breath Pleth Window", 802, 54, 190, 32);
  // At x = 1268 this strip lies right of the readouts, which end at 1104 + 154 = 1258.
  button(Command11, "", 1268, 96, 12, 120);
  Command11.setVisible(false);

  // Trend scopes.
  Check11.setCaption("Show Error Coded Data");
  Check11.setStyle(vb::ButtonStyle::Graphical);
  design::place(Check11, 8, 98, 180, 26);
  button(Command8, "Clear Charts", 192, 98, 110, 26);
  // The two legends repeat the colours of traces 0 and 1 of CScope1, set further down; change both
  // together.
  readout(Text17(0), "Pulse", 520, 100, 60, 22, 8.25f, true);
  Text17(0).setForeColor(vb::colors::Red);
  readout(Text17(1), "Breath", 584, 100, 60, 22, 8.25f, true);
  Text17(1).setForeColor(vb::colors::Blue);
  for (vb::TextBox& t : Text17) t.setBordered(false);

  // The members are references, so a table row acts on the window's own controls and copies none
  // of them.
  struct ScopeDesign {
    instruments::CScope& scope;
    const char* caption;
    double yMin, yMax;
    const char* unit;
    vb::CheckBox& zoomIn;
    vb::CheckBox& zoomOut;
  };
  // The order matters: row i shares its index with Text13(i), Command6(i) and Command7(i), and the
  // click handlers of the two button arrays receive that index.
  const ScopeDesign scopes[] = {
      {CScope1, "Pulse and Breath Distention", 0, 200, "um", Check1, Check5},
      {CScope2, "Heart Rate", 300, 700, "bpm", Check2, Check6},
      {CScope3, "Oxygen Saturation", 60, 100, "%", Check3, Check7},
      {CScope4, "Breath Rate", 0, 400, "brpm", Check4, Check8},
  };
  for (int16_t i = 0; i < 4; ++i) {
    const ScopeDesign& d = scopes[i];
    // The tops are 130, 320, 510 and 700. With scopes 180 high this leaves gaps of 10, and the
    // last scope ends at 880, inside the window's 930. The controls beside a scope end at top +
    // 126 + 28 = top + 154, within its height.
    const int32_t top = 130 + i * 190;
    d.scope.setCaption(d.caption);
    d.scope.setYMin(d.yMin);
    d.scope.setYMax(d.yMax);
    design::place(d.scope, 8, top, 680, 180);
    readout(Text13(i), d.unit, 694, top, 84, 24, 10, true);
    Text13(i).setBackColor(vb::colors::White);
    button(Command6(i), "Up", 694, top + 30, 84, 28);
    button(Command7(i), "Down", 694, top + 62, 84, 28);
    zoomToggle(d.zoomIn, "2 X", 694, top + 94);
    zoomToggle(d.zoomOut, "1/2 X", 694, top + 126);
  }
  // Values red, breathing blue, error flags white (the alarm display recolours the flags).
  CScope1.setTraceColor(0, vb::colors::Red);
  CScope1.setTraceColor(1, vb::colors::Blue);
  CScope1.setTraceColor(2, vb::colors::White);
  CScope2.setTraceColor(0, vb::colors::Red);
  // The flag is the last trace of its scope, so its number varies: 2 on CScope1 and CScope3, 1 on
  // CScope2 and CScope4. The numbers follow the row order of the trace matrices in the class, so
  // rows and colours must change together.
  CScope2.setTraceColor(1, vb::colors::White);
  CScope3.setTraceColor(0, vb::colors::Red);
  CScope3.setTraceColor(1, vb::colors::Green);
  CScope3.setTraceColor(2, vb::colors::White);
  CScope4.setTraceColor(0, vb::colors::Blue);
  CScope4.setTraceColor(1, vb::colors::White);

  // Readouts: one row per quantity, chart data beside cursor data.
  label(Label2(4), "Chart Data", 946, 98, 154, 22, true);
  label(Label2(0), "Cursor Data", 1104, 98, 154, 22, true);
  // Label2 has just the elements 0 and 4, so a range loop walks it; counting 0, 1 would ask for an
  // element that does not exist.
  for (vb::Label& l : Label2) l.setAlignment(vb::Alignment::Center);
  struct Row {
    const char* head;
    vb::TextBox& chart;
    vb::TextBox& cursor;
    vb::Color color;
  };
  // Row k also fills heading Label1(k). The box numbers of a pair follow no single pattern (Text7
  // goes with Text3, but Text15 with Text16), so check the class before adding or moving a row.
  const Row rows[] = {
      {"Time:", Text10, Text1, vb::colors::WindowText},
      {"Heart Rate:", Text7, Text3, vb::colors::Red},
      {"Oxygen Saturation:", Text8, Text4, vb::colors::Red},
      {"Pulse Distention:", Text6, Text2, vb::colors::Red},
      {"Breath Rate:", Text9, Text5, vb::colors::Blue},
      {"Breath Distention:", Text15, Text16, vb::colors::Blue},
  };
  for (int16_t k = 0; k < 6; ++k) {
    const Row& r = rows[k];
    // Rows are 42 apart and boxes 36 high: k = 5 starts at 334 and ends at 370, just above the
    // first banner at 380.
    const int32_t top = 124 + k * 42;
    label(Label1(k), r.head, 792, top + 8, 150, 22, true);
    Label1(k).setFontSize(10);
    // At the start the time shows a dash and the measurements show 0, while the whole cursor
    // column shows dashes.
    readout(r.chart, k == 0 ? "-" : "0", 946, top, 154, 36, 14, true);
    r.chart.setForeColor(r.color);
    r.chart.setBackColor(vb::colors::WindowBackground);
    readout(r.cursor, "-", 1104, top, 154, 36, 12, false);
    r.cursor.setBackColor(vb::colors::WindowBackground);
  }

  banner(Text12, vb::colors::DarkOlive, 792, 380, 466, 34);
  banner(Text19, vb::colors::Black, 792, 420, 466, 28);
  Text19.setText("Error Message Cursor Window");
  Text19.setVisible(false);
  label(Label3, "Subject:", 792, 462, 80, 22, true);
  readout(Text20, "1", 876, 458, 60, 28, 12, true);
  Text20.setBackColor(vb::colors::White);

  design::place(CStripChart1, 792, 496, 466, 200);

  label(Label4, "Motion Sensitivity", 792, 706, 140, 20, true);
  Label4.setForeColor(vb::colors::DarkRed);
  readout(Text14, "[+]", 800, 728, 40, 20, 8.25f, true);
  readout(Text18, "[-]", 800, 852, 40, 20, 8.25f, true);
  // The list holds addresses because a braced list of the boxes themselves would have to copy
  // them.
  for (vb::TextBox* t : {&Text14, &Text18}) {
    t->setBordered(false);
    t->setForeColor(vb::colors::DarkRed);
  }
  // The range is set before the value so that 3 already lies within it. It is the middle of 1 to
  // 5, and Label5 starts with the matching word; the label's centre, 790 + 10 = 800, is also the
  // slider's, 750 + 50.
  CSlider1.setRange(1, 5);
  CSlider1.setValue(3);
  CSlider1.setForeColor(vb::colors::DarkRed);
  design::place(CSlider1, 800, 750, 40, 100);
  label(Label5, "Normal", 848, 790, 80, 20, false);

  Check9.setCaption("Cruise Control");
  Check9.setStyle(vb::ButtonStyle::Graphical);
  Check9.setValue(vb::CheckBox::Checked);
  Check9.setFontBold(true);
  design::place(Check9, 960, 706, 180, 36);

  struct Option {
    blocks::CheckBox& box;
    const char* caption;
  };
  const Option options[] = {{CheckBox2, "Motion Rejection"},
                            {CheckBox3, "New Method"},
                            {CheckBox4, "Softwire Filter"},
                            {CheckBox5, "Filter 10 times"},
                            {CheckBox6, "WS for BR"}};
  // The bound is the length of options and must grow with it. The check state is not set here, so
  // these boxes keep the value the control starts with.
  for (int16_t k = 0; k < 5; ++k) {
    options[k].box.setCaption(options[k].caption);
    options[k].box.setVisible(false);
    design::place(options[k].box, 1100, 750 + k * 24, 158, 22);
  }
  TextBox1.setVisible(false);
  design::place(TextBox1, 960, 760, 120, 24);

  // In milliseconds, so 1.5 seconds once the timer is enabled; it starts disabled and does not
  // fire until code turns it on.
  Timer1.setInterval(1500);
  Timer1.setEnabled(false);
  tmrCheckStatus.setEnabled(false);
}

}  // namespace vantrel
