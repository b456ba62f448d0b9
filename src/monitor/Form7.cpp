/*
 * Lays out the alarm limit window and switches its temperature limits between degrees C and
 * degrees F. The constructor places the frames and their controls, mostly from small tables,
 * leaves the C pair showing and then connects the buttons. The two unit handlers share
 * UseFahrenheit, TempUnitChosen and the AlarmLimits in Globals. When the unit changes, they
 * convert the limits in force and the entries of the pair being left, swap the visible pair and
 * set the caption of Form26. Its option button is set on each click, changed unit or not.
 */
#include "monitor/Form7.h"

#include <string>

#include "monitor/Form26.h"
#include "platform/vbrt/NumberFormat.h"
#include "platform/vbrt/NumberParse.h"
#include "platform/vbrt/Round.h"
#include "state/System.h"

namespace vantrel {

namespace {

// Places within a limit frame (twips): the high row, the low row, the unit or option row.
constexpr int32_t kBoxLeft = 150, kBoxWidth = 1560, kFieldLeft = 1770, kFieldWidth = 1080;
constexpr int32_t kHighTop = 300, kLowTop = 720, kUnitTop = 1110;

// Positions count from the frame that contains the controls, which is why the same offsets serve
// each limit frame. The box sits 30 twips lower than its field.
void placeRow(vb::CheckBox& box, vb::ComboBox& field, const char* caption, int32_t top) {
  box.setCaption(caption);
  box.setGeometry(kBoxLeft, top + 30, kBoxWidth, 300);
  field.setGeometry(kFieldLeft, top, kFieldWidth, 315);
}

// One line of the anesthesia frame: heading, the text before the entry, the entry, the text after.
void placeComparison(vb::Label& heading, const char* headingText, vb::Label& before, const char* beforeText,
                     vb::ComboBox& entry, vb::Label& after, const char* afterText, int32_t top) {
  // The four columns run left to right without touching: the heading ends at 2370, the text before
  // at 5520, the entry at 6780 and the text after at 9090, inside the frame's width of 9240.
  heading.setCaption(headingText);
  heading.setGeometry(420, top + 45, 1950, 270);
  heading.setFontBold(true);
  before.setCaption(beforeText);
  before.setGeometry(2400, top + 45, 3120, 270);
  before.setAlignment(vb::Alignment::Right);
  entry.setGeometry(5580, top, 1200, 315);
  after.setCaption(afterText);
  after.setGeometry(6840, top + 45, 2250, 270);
}

// A limit field in the other unit, rounded to one decimal. A field that holds no number is
// carried over as it stands: no value is made up for it, and the limit checks refuse it as
// they refuse any other entry that is not a number.
std::string converted(const std::string& text, double (*toOther)(double)) {
  if (!vbrt::isNumeric(text)) return text;
  // Rounding makes a switch there and back inexact: 100.1 degrees F gives 37.83, kept as 37.8,
  // which converts back to 100.04 and is kept as 100.
  return vbrt::formatDouble(vbrt::roundHalfEven(toOther(vbrt::val(text)), 1));
}
// The product comes first and is a double, so 9 / 5 is never an integer division: 37 gives 333 / 5
// + 32 = 98.6.
double toFahrenheit(double c) { return c * 9 / 5 + 32; }
double toCelsius(double f) { return (f - 32) * 5 / 9; }

// The temperature limits in force follow the unit, rounded as the fields are, so a limit is
// never compared with a reading in the other unit.
void convertLimits(AlarmLimits& L, double (*toOther)(double)) {
  // Converts the limit itself rather than copying the field, because the field may hold an entry
  // that no button has taken yet. Rounding is done in double, before the narrowing to float.
  L.TempHighLimit = static_cast<float>(vbrt::roundHalfEven(toOther(L.TempHighLimit), 1));
  L.TempLowLimit = static_cast<float>(vbrt::roundHalfEven(toOther(L.TempLowLimit), 1));
}

}  // namespace

Form7::Form7(System& system) : Window(system, "Form7", "High and Low Alarm Values", false) {
  setSize(9720, 6915);

  struct LimitFrame {
    vb::Frame& frame;
    const char* caption;
    int32_t left, top;
    vb::CheckBox& highBox;
    vb::ComboBox& high;
    vb::CheckBox& lowBox;
    vb::ComboBox& low;
  };
  const LimitFrame limits[] = {
      {Frame1, "Pulse Distention", 180, 150, Check1, Combo1, Check5, Combo5},
      {Frame2, "Heart Rate", 3300, 150, Check2, Combo2, Check6, Combo6},
      {Frame3, "Oxygen Saturation", 6420, 150, Check3, Combo3, Check7, Combo7},
      {Frame4, "Breath Rate", 180, 1770, Check4, Combo4, Check8, Combo8},
  };
  // Same order as the limits table: the loop pairs frame, unit text and Label9 element by
  // position.
  const char* const units[] = {"(um)", "(bpm)", "(%)", "(brpm)"};
  int16_t unit = 0;
  for (const LimitFrame& f : limits) {
    f.frame.setCaption(f.caption);
    f.frame.setGeometry(f.left, f.top, 3000, 1500);
    // The list type is spelled out because the addresses are of different control types, from
    // which no common element type could be deduced.
    for (vb::Control* c : std::initializer_list<vb::Control*>{&f.highBox, &f.high, &f.lowBox, &f.low, &Label9(unit)})
      c->setContainer(&f.frame);
    placeRow(f.highBox, f.high, "High Alarm On", kHighTop);
    placeRow(f.lowBox, f.low, "Low Alarm On", kLowTop);
    Label9(unit).setCaption(units[unit]);
    Label9(unit).setGeometry(kFieldLeft, kUnitTop, kFieldWidth, 270);
    Label9(unit).setAlignment(vb::Alignment::Center);
    ++unit;
  }

  // Temperature: the degrees F and degrees C pairs share their places; degrees C shows at first.
  Frame5.setCaption("Temperature");
  Frame5.setGeometry(3300, 1770, 3000, 1500);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&Check11, &Check12, &Combo13, &Combo14, &Combo15, &Combo16,
                                                            &Option1, &Option2})
    c->setContainer(&Frame5);
  placeRow(Check11, Combo13, "High Alarm On", kHighTop);
  placeRow(Check12, Combo14, "Low Alarm On", kLowTop);
  Combo15.setGeometry(kFieldLeft, kHighTop, kFieldWidth, 315);
  Combo16.setGeometry(kFieldLeft, kLowTop, kFieldWidth, 315);
  // With both pairs in the same places, only one may be visible; the unit handlers must show one
  // and hide the other together.
  Combo13.setVisible(false);
  Combo14.setVisible(false);
  Option1.setCaption("C");
  Option1.setGeometry(210, kUnitTop, 660, 300);
  Option2.setCaption("F");
  Option2.setGeometry(960, kUnitTop, 660, 300);

  Frame6.setCaption("Anesthesia Alarm Settings");
  Frame6.setGeometry(180, 3420, 9240, 2850);
  for (vb::Control* c : std::initializer_list<vb::Control*>{
           &Check9, &Label1, &Label2, &Label3, &Combo10, &Label4, &Label5, &Label6, &Combo9, &Label7, &Check10, &Label8,
           &Label10, &Combo12, &Label11, &Label12, &Label13, &Combo11, &Label14})
    c->setContainer(&Frame6);
  Check9.setCaption("Enable Distention Compare Alarm");
  Check9.setGeometry(180, 330, 3600, 300);
  Label1.setCaption("(Alarm disabled at Pulse Distentions < 25um)");
  Label1.setGeometry(3840, 360, 5100, 270);
  // In both comparisons the higher-numbered box holds the "too deep" limit: Combo10 against Combo9
  // here, Combo12 against Combo11 below.
  placeComparison(Label2, "Anesthesia Too Deep", Label3, "Breath Distention is GREATER than", Combo10, Label4,
                  " of Pulse Distention", 705);
  placeComparison(Label5, "Anesthesia Too Light", Label6, "Breath Distention is LESS than", Combo9, Label7,
                  " of Pulse Distention", 1095);
  Check10.setCaption("Enable Rate Compare Alarm");
  Check10.setGeometry(180, 1560, 3600, 300);
  placeComparison(Label8, "Anesthesia Too Deep", Label10, " Heart Rate is GREATER than ", Combo12, Label11,
                  " times Breath Rate", 1935);
  placeComparison(Label12, "Anesthesia Too Light", Label13, " Heart Rate is LESS than ", Combo11, Label14,
                  " times Breath Rate", 2325);
  // The distention percentages come only from their lists.
  Combo9.setStyle(vb::ComboStyle::DropdownList);
  Combo10.setStyle(vb::ComboStyle::DropdownList);

  struct Button {
    vb::CommandButton& button;
    const char* caption;
    int32_t top;
  };
  // The buttons fill the free third column beside the temperature frame; the last ends at 2790 +
  // 390 = 3180, above the anesthesia frame at 3420.
  for (const Button& b : {Button{Command1, "Set Alarms and Close Window", 1830},
                          Button{Command2, "Default Values", 2310}, Button{Command3, "Save Alarm Settings", 2790}}) {
    b.button.setCaption(b.caption);
    b.button.setGeometry(6420, b.top, 3000, 390);
  }

  // Connected last, so none of the settings above can run a handler. The lambdas hold this, so the
  // window must stay at its address while they can be called.
  Option1.onClick = [this] { Option1_Click(); };
  Option2.onClick = [this] { Option2_Click(); };
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
}

void Form7::Option1_Click() {
  Globals& g = sys.Globals;
  // Converts only when degrees F is in force and a unit was chosen before; in any other case the
  // fields and limits stay as they are.
  if (g.UseFahrenheit && g.TempUnitChosen) {
    g.UseFahrenheit = false;
    convertLimits(g.AlarmLimits, toCelsius);
    Combo15.setText(converted(Combo13.text(), toCelsius));
    Combo16.setText(converted(Combo14.text(), toCelsius));
    Combo15.setVisible(true);
    Combo16.setVisible(true);
    Combo13.setVisible(false);
    Combo14.setVisible(false);
    sys.Form26.setCaption("Temperature (C)");
  }
  sys.Form26.Option1.setValue(true);
  g.TempUnitChosen = true;
}

void Form7::Option2_Click() {
  Globals& g = sys.Globals;
  // Without this test a second click would convert again: 37 becomes 98.6, then 209.5.
  // TempUnitChosen is not asked for here, so the first click already converts.
  if (!g.UseFahrenheit) {
    g.UseFahrenheit = true;
    convertLimits(g.AlarmLimits, toFahrenheit);
    // Reads the C pair while it is still the one on display, then hides it; the text left in it is
    // overwritten at the next switch to C.
    Combo13.setText(converted(Combo15.text(), toFahrenheit));
    Combo14.setText(converted(Combo16.text(), toFahrenheit));
    Combo13.setVisible(true);
    Combo14.setVisible(true);
    Combo15.setVisible(false);
    Combo16.setVisible(false);
    sys.Form26.setCaption("Temperature (F)");
  }
  // Outside the test, so the temperature window's option follows this one even when nothing needed
  // converting.
  sys.Form26.Option2.setValue(true);
  g.TempUnitChosen = true;
}

}  // namespace vantrel
