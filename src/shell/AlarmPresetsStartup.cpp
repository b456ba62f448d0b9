/*
 * Fills the alarm window's pick lists, gives its fields their first texts and then puts either the
 * saved alarm settings or the built-in ones in force. The numbers in force live in
 * Globals.AlarmLimits, while Form7 holds the texts, boxes and unit buttons that show them, so
 * applyDefaults and applyPresets write to both. The lists have to be filled before any text is
 * set, because the percentage boxes are drop-down only and can show nothing but an entry of their
 * list. loadAlarmPresets ends in exactly one of the two apply functions.
 */
#include "shell/AlarmPresetsStartup.h"

#include <string>

#include "monitor/Form28.h"
#include "monitor/Form7.h"
#include "platform/vbrt/NumberFormat.h"
#include "shell/Form1.h"
#include "shell/PresetsFile.h"
#include "state/System.h"

namespace vantrel {

namespace {

const std::string kDegree = "\xC2\xB0";  // the degree sign

// The sign of step gives the direction and the end is included when a step lands on it: 70, 140,
// 10 with " %" gives "70 %" to "140 %". A step of 0 would not advance, so callers must pass
// another value.
void addRange(vb::ComboBox& c, int from, int to, int step, const std::string& suffix = "") {
  for (int v = from; step > 0 ? v <= to : v >= to; v += step) c.addItem(std::to_string(v) + suffix);
}

// Counts in whole tenths and divides only for the text, so no rounding error builds up: 45, 25, -5
// gives 4.5, 4, 3.5, 3 and 2.5.
void addTenths(vb::ComboBox& c, int from, int to, int step) {
  for (int n = from; step > 0 ? n <= to : n >= to; n += step) c.addItem(vbrt::formatSingle(float(n) / 10.0f));
}

// Combo15 and Combo16 hold the Celsius temperatures, Combo13 and Combo14 the Fahrenheit ones.
// Switching units swaps which pair is visible and converts no value.
void selectCelsius(System& sys) {
  Form7& f = sys.Form7;
  f.Option2.setValue(false);
  sys.Globals.UseFahrenheit = false;
  f.Option1.setValue(true);
  f.Combo13.setVisible(false);
  f.Combo14.setVisible(false);
  f.Combo15.setVisible(true);
  f.Combo16.setVisible(true);
}

void applyDefaults(System& sys) {
  AlarmLimits& L = sys.Globals.AlarmLimits;
  L.PDLowLimit = 10;
  L.HRLowLimit = 120;
  L.SpO2LowLimit = 70;
  L.BRLowLimit = 40;
  // The temperature limits in force follow the fields shown (Celsius, "32" and "43"), not the
  // 80 and 120 that would only fit Fahrenheit.
  L.TempLowLimit = 32;
  L.PDHighLimit = 800;
  L.HRHighLimit = 900;
  L.SpO2HighLimit = 100;
  L.BRHighLimit = 450;
  L.TempHighLimit = 43;
  // The ratios are the shown texts in another form: "100 %" is 1.0, "20 %" is 0.2, and the rate
  // texts "7.5" and "3.5" are divisors, stored as about 0.133 and 0.286. A changed default has to
  // change in both places.
  L.DeepDistentionRatio = 1.0f;
  L.LightDistentionRatio = 0.2f;
  L.DeepRateRatio = 1.0f / 7.5f;
  L.LightRateRatio = 1.0f / 3.5f;

  Form7& f = sys.Form7;
  const std::pair<vb::ComboBox*, const char*> texts[] = {
      {&f.Combo5, "10"}, {&f.Combo6, "120"}, {&f.Combo7, "70"}, {&f.Combo8, "40"},      {&f.Combo16, "32"},
      {&f.Combo1, "800"}, {&f.Combo2, "900"}, {&f.Combo3, "100"}, {&f.Combo4, "450"},   {&f.Combo15, "43"},
      {&f.Combo9, "20 %"}, {&f.Combo10, "100 %"}, {&f.Combo11, "3.5"}, {&f.Combo12, "7.5"}};
  for (const auto& [c, t] : texts) c->setText(t);
  for (vb::CheckBox* c : {&f.Check1, &f.Check2, &f.Check3, &f.Check4, &f.Check5, &f.Check6, &f.Check7, &f.Check8,
                          &f.Check9, &f.Check10})
    c->setValue(vb::CheckBox::Unchecked);
  selectCelsius(sys);
  sys.Globals.TempUnitChosen = false;
}

void applyPresets(System& sys, const AlarmPresets& p) {
  Form7& f = sys.Form7;
  const auto box = [](bool on) { return on ? vb::CheckBox::Checked : vb::CheckBox::Unchecked; };
  // Lines 1..12 to the boxes, in the order the boxes are set.
  const std::pair<vb::CheckBox*, int> boxes[] = {{&f.Check1, 0},  {&f.Check2, 2},   {&f.Check3, 4},  {&f.Check4, 6},
                                                 {&f.Check5, 1},  {&f.Check6, 3},   {&f.Check7, 5},  {&f.Check8, 7},
                                                 {&f.Check9, 10}, {&f.Check10, 11}, {&f.Check11, 8}, {&f.Check12, 9}};
  for (const auto& [c, line] : boxes) c->setValue(box(p.flags[size_t(line)]));

  if (p.flags[12]) {
    selectCelsius(sys);
  } else {
    f.Option2.setValue(true);
    sys.Globals.UseFahrenheit = true;
    f.Option1.setValue(false);
    f.Combo13.setVisible(true);
    f.Combo14.setVisible(true);
    f.Combo15.setVisible(false);
    f.Combo16.setVisible(false);
  }

  // The first ten numbers come in pairs with the high limit first, so n[0] is the high and n[1]
  // the low limit of the same quantity.
  AlarmLimits& L = sys.Globals.AlarmLimits;
  const auto& n = p.numbers;  // lines 15..28
  L.PDLowLimit = n[1];
  L.HRLowLimit = n[3];
  L.SpO2LowLimit = n[5];
  L.BRLowLimit = n[7];
  L.TempLowLimit = n[9];
  L.PDHighLimit = n[0];
  L.HRHighLimit = n[2];
  L.SpO2HighLimit = n[4];
  L.BRHighLimit = n[6];
  L.TempHighLimit = n[8];
  // The file holds percentages and divisors, as the window shows them: 120 becomes 1.2 here, and
  // 7.5 becomes about 0.133 below.
  L.DeepDistentionRatio = n[10] / 100.0f;
  L.LightDistentionRatio = n[11] / 100.0f;
  L.DeepRateRatio = 1.0f / n[12];
  L.LightRateRatio = 1.0f / n[13];

  f.Combo5.setText(vbrt::formatSingle(L.PDLowLimit));
  f.Combo6.setText(vbrt::formatSingle(L.HRLowLimit));
  f.Combo7.setText(vbrt::formatSingle(L.SpO2LowLimit));
  f.Combo8.setText(vbrt::formatSingle(L.BRLowLimit));
  f.Combo1.setText(vbrt::formatSingle(L.PDHighLimit));
  f.Combo2.setText(vbrt::formatSingle(L.HRHighLimit));
  f.Combo3.setText(vbrt::formatSingle(L.SpO2HighLimit));
  f.Combo4.setText(vbrt::formatSingle(L.BRHighLimit));
  // The percentage lists are drop-down only and take no text of their own: "120.0" would leave
  // "100 %" shown with 1.2 in force, so they get the number in the lists' own form.
  f.Combo9.setText(vbrt::formatSingle(p.numbers[11]) + " %");
  f.Combo10.setText(vbrt::formatSingle(p.numbers[10]) + " %");
  // These two show the file's own text; ratioTexts[3] goes with n[13] and ratioTexts[2] with
  // n[12].
  f.Combo11.setText(p.ratioTexts[3]);
  f.Combo12.setText(p.ratioTexts[2]);
}

}  // namespace

// Items are appended to whatever a list already holds, so a second call would show each entry
// twice.
void fillAlarmPickLists(System& sys) {
  Form7& f = sys.Form7;
  for (vb::ComboBox* c : {&f.Combo1, &f.Combo5}) addRange(*c, 0, 800, 5);
  for (vb::ComboBox* c : {&f.Combo2, &f.Combo6}) addRange(*c, 90, 900, 10);
  for (vb::ComboBox* c : {&f.Combo3, &f.Combo7}) addRange(*c, 0, 100, 1);
  for (vb::ComboBox* c : {&f.Combo4, &f.Combo8}) {
    // Added by hand because 35 lies off the grid of tens that starts at 40.
    c->addItem("35");
    addRange(*c, 40, 450, 10);
  }
  for (vb::ComboBox* c : {&f.Combo13, &f.Combo14}) addRange(*c, 60, 120, 1);
  for (vb::ComboBox* c : {&f.Combo15, &f.Combo16}) addRange(*c, 19, 49, 1);
  addRange(f.Combo10, 70, 140, 10, " %");
  addRange(f.Combo9, 10, 40, 10, " %");
  addTenths(f.Combo11, 45, 25, -5);
  addTenths(f.Combo12, 50, 100, 5);
  for (const char* d : {"5", "15", "30", "60"}) sys.Form28.Combo1.addItem(d);
}

// Sets texts only; no limit in force changes. Both temperature pairs get the same limits, each in
// its unit: 32 °C is 89.6 °F and 43 °C is 109.4 °F.
void setDefaultLimitTexts(System& sys) {
  Form7& f = sys.Form7;
  const std::pair<vb::ComboBox*, const char*> texts[] = {
      {&f.Combo5, "10"},    {&f.Combo6, "120"},   {&f.Combo7, "70"},   {&f.Combo8, "40"},
      {&f.Combo14, "89.6"}, {&f.Combo16, "32"},   {&f.Combo1, "800"},  {&f.Combo2, "900"},
      {&f.Combo3, "100"},   {&f.Combo4, "450"},   {&f.Combo13, "109.4"}, {&f.Combo15, "43"},
      {&f.Combo9, "20 %"},  {&f.Combo10, "100 %"}, {&f.Combo11, "3.5"}, {&f.Combo12, "7.5"}};
  for (const auto& [c, t] : texts) c->setText(t);
  f.Option1.setCaption(kDegree + "C");
  f.Option2.setCaption(kDegree + "F");
}

void loadAlarmPresets(System& sys) {
  Form1& engine = sys.Form1;
  engine.CBReadFile3.setFileName(kPresetsFile);
  engine.CBReadFile3.perform();
  // Only a file that is not there at all goes without a word; a folder in its place, or a file
  // that cannot be read, is a saved setting the operator has lost.
  if (const auto& failure = engine.CBReadFile3.failure(); failure || !engine.FileExist(kPresetsFile)) {
    // The failure can be empty here, when only FileExist said no, so it is tested before its kind
    // is read.
    if (failure && failure->kind != vbrt::ReadFailure::Kind::Missing)
      sys.runtime().messageBox("QVT", presetsProblemMessage(kPresetsFile, {0, "it " + failure->reason}));
    applyDefaults(sys);
    return;
  }
  // Parsing finishes before any control or limit is touched, so a rejected file leads to the full
  // built-in set and not to a mixture.
  const PresetsReading reading = parsePresets(engine.CBReadFile3.lines());
  if (!reading.presets) {
    sys.runtime().messageBox("QVT", presetsProblemMessage(kPresetsFile, reading.problem));
    applyDefaults(sys);
    return;
  }
  applyPresets(sys, *reading.presets);
}

}  // namespace vantrel
