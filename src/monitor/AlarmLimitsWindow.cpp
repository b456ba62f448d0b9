// The alarm window's buttons: the constraint checks that take the fields into the limits in
// force, the default values, and saving the presets file.
#include <string>
#include <utility>
#include <vector>

#include "monitor/AlarmLimitChecks.h"
#include "monitor/Form26.h"
#include "monitor/Form4.h"
#include "monitor/Form7.h"
#include "monitor/Form9.h"
#include "monitor/PresetsFileWriter.h"
#include "platform/vbrt/NumberFormat.h"
#include "platform/vbrt/NumberParse.h"
#include "state/System.h"

namespace vantrel {
namespace {

constexpr vb::Color kRefused = vb::colors::Yellow;

double valueOf(const vb::ComboBox& field) { return vbrt::val(field.text()); }

// "120 %" -> 1.2: the entry of a percentage list as a ratio.
float ratioOfPercent(const vb::ComboBox& c) {
  // Drops the last two characters, the blank and the percent sign in "20 %", which leaves 20 and
  // gives 0.2. A single character is read whole.
  const std::string& t = c.text();
  return static_cast<float>(vbrt::val(t.size() >= 2 ? t.substr(0, t.size() - 2) : t) / 100);
}

// A text that is not a number becomes a number every range refuses.
void replaceNonNumber(vb::ComboBox& field, const char* replacement) {
  if (!vbrt::isNumeric(field.text())) field.setText(replacement);
}

// One quantity's pair of fields and what they are checked against.
struct LimitPair {
  vb::CheckBox& highBox;
  vb::ComboBox& high;
  vb::CheckBox& lowBox;
  vb::ComboBox& low;
  LimitRange range;
  // Bound to the limit in force: taking an entry changes it at once, and a refusal reads from it
  // the value to put back.
  float& highLimit;
  float& lowLimit;
  const char* highMessage;
  const char* lowMessage;
};

}  // namespace

// Judges each ticked limit on its own, so some entries can come into force while others are
// refused; false means at least one was refused. An unticked limit keeps its value, though its
// field still serves as the partner in the other check.
bool Form7::takeLimits() {
  AlarmLimits& L = sys.Globals.AlarmLimits;
  bool allPassed = true;
  const auto refuse = [&](vb::ComboBox& field, const char* message, float inForce) {
    sys.runtime().messageBox("QVT", message);
    field.setText(vbrt::formatSingle(inForce));
    field.setBackColor(kRefused);
    sys.Globals.AlarmLimitInvalid = true;
    allPassed = false;
  };
  const auto take = [](vb::ComboBox& field, float& limit, float value) {
    limit = value;
    field.setBackColor(vb::colors::WindowBackground);
  };

  // The signs matter as well as the size. A low field at -10000 is still below any valid high
  // limit, and a high field at 10000 above any valid low one, so a bad text does not make its
  // partner fail too.
  for (vb::ComboBox* c : {&Combo1, &Combo2, &Combo3, &Combo4, &Combo12}) replaceNonNumber(*c, "10000");
  for (vb::ComboBox* c : {&Combo5, &Combo6, &Combo7, &Combo8, &Combo11}) replaceNonNumber(*c, "-10000");
  for (vb::ComboBox* c : {&Combo13, &Combo15})
    if (c->visible()) replaceNonNumber(*c, "10000");
  for (vb::ComboBox* c : {&Combo14, &Combo16})
    if (c->visible()) replaceNonNumber(*c, "-10000");

  std::vector<LimitPair> pairs = {
      {Check1, Combo1, Check5, Combo5, kPulseDistentionRange, L.PDHighLimit, L.PDLowLimit,
       "Pulse Distention High Alarm Constraint Invalid", "Pulse Distention low Alarm Constraint Invalid"},
      {Check2, Combo2, Check6, Combo6, kHeartRateRange, L.HRHighLimit, L.HRLowLimit, "Heart Rate High Alarm Constraint Invalid",
       "Heart Rate Low Alarm Constraint Invalid"},
      {Check3, Combo3, Check7, Combo7, kSpO2Range, L.SpO2HighLimit, L.SpO2LowLimit,
       "Oxygen Saturation High Alarm Constraint Invalid", "Oxygen Saturation Low Alarm Constraint Invalid"},
      {Check4, Combo4, Check8, Combo8, kBreathRateRange, L.BRHighLimit, L.BRLowLimit, "Breath Rate High Alarm Constraint Invalid",
       "Breath Rate Low Alarm Constraint Invalid"},
  };
  // Both temperature rows share the two check boxes and the two limits, and the entry is stored as
  // typed, without conversion. The visible fields therefore decide which unit's range applies.
  if (Combo13.visible() && Combo14.visible())
    pairs.push_back({Check11, Combo13, Check12, Combo14, kTemperatureFRange, L.TempHighLimit, L.TempLowLimit,
                     "Temperature High Alarm Constraint Invalid", "Temperature Low Alarm Constraint Invalid"});
  if (Combo15.visible() && Combo16.visible())
    pairs.push_back({Check11, Combo15, Check12, Combo16, kTemperatureCRange, L.TempHighLimit, L.TempLowLimit,
                     "Temperature High Alarm Constraint Invalid", "Temperature Low Alarm Constraint Invalid"});

  const auto ticked = [](const vb::CheckBox& c) { return c.value() == vb::CheckBox::Checked; };
  for (LimitPair& p : pairs) {
    // Each check reads the other field as it stands now: a refused high entry has already
    // been put back when the low check compares with it.
    if (ticked(p.highBox)) {
      const double v = valueOf(p.high);
      if (highLimitPasses(p.range, v, valueOf(p.low)))
        take(p.high, p.highLimit, static_cast<float>(v));
      else
        refuse(p.high, p.highMessage, p.highLimit);
    }
    // With 900 and 120 in force and 300 typed as high, 400 as low, the high entry is refused
    // because 400 is above it, and its field returns to 900. The low entry then passes against 900
    // and comes into force.
    if (ticked(p.lowBox)) {
      const double v = valueOf(p.low);
      if (lowLimitPasses(p.range, v, valueOf(p.high)))
        take(p.low, p.lowLimit, static_cast<float>(v));
      else
        refuse(p.low, p.lowMessage, p.lowLimit);
    }
  }

  // Both ratios are read whether or not a limit above was refused.
  L.DeepDistentionRatio = ratioOfPercent(Combo10);
  L.LightDistentionRatio = ratioOfPercent(Combo9);

  // The fields hold factors but the limits hold their reciprocals: 7.5 is stored as about 0.133
  // and 3.5 as about 0.286. The checks compare the factors, because the reciprocals run in the
  // opposite order.
  if (ticked(Check10)) {
    // A factor of 0 passes no check: it has no ratio.
    const double deep = valueOf(Combo12);
    if (highLimitPasses(kRateFactorRange, deep, valueOf(Combo11))) {
      L.DeepRateRatio = static_cast<float>(1.0 / deep);
      Combo12.setBackColor(vb::colors::WindowBackground);
    } else {
      // Turns the ratio in force back into a factor for the field, so 0.25 shows as 4.
      refuse(Combo12, "Anesthesia#2 High Alarm Constraint Invalid", 1.0f / L.DeepRateRatio);
    }
    const double light = valueOf(Combo11);
    if (lowLimitPasses(kRateFactorRange, light, valueOf(Combo12))) {
      L.LightRateRatio = static_cast<float>(1.0 / light);
      Combo11.setBackColor(vb::colors::WindowBackground);
    } else {
      refuse(Combo11, "Anesthesia#2 Low Alarm Constraint Invalid", 1.0f / L.LightRateRatio);
    }
  }
  return allPassed;
}

void Form7::Command1_Click() {
  sys.Form4.setEnabled(true);
  sys.Form9.setEnabled(true);
  // After a refusal the window stays open, with the refused fields in yellow showing the limits
  // still in force.
  if (takeLimits()) Hide();
  sys.Globals.AlarmLimitInvalid = false;
  if (sys.Globals.TemperatureWindowOpen) sys.Form26.Show();
}

void Form7::Command3_Click() {
  // Runs first, so that accepted entries are in force before the file is written.
  Command1_Click();
  // Written whatever the checks found: a refused entry is stored with the limit in force.
  writePresetsFile(sys);
}

// Puts the defaults into force directly, without the checks of takeLimits, and leaves the
// temperature limits and their fields alone.
void Form7::Command2_Click() {
  const std::pair<vb::ComboBox*, const char*> texts[] = {
      {&Combo5, "10"},   {&Combo6, "120"}, {&Combo7, "70"},  {&Combo8, "40"},   {&Combo1, "800"}, {&Combo2, "900"},
      {&Combo3, "100"},  {&Combo4, "450"}, {&Combo9, "20 %"}, {&Combo10, "100 %"}, {&Combo11, "3.5"}, {&Combo12, "7.5"}};
  // The fields must be filled before the limits below, which are read back from them.
  for (const auto& [c, t] : texts) c->setText(t);
  for (vb::CheckBox* c : {&Check1, &Check2, &Check3, &Check4, &Check9, &Check10}) c->setValue(vb::CheckBox::Unchecked);
  // With only these low boxes ticked here, a later Set skips the four matching high fields; their
  // limits stay as assigned below.
  for (vb::CheckBox* c : {&Check5, &Check6, &Check7, &Check8}) c->setValue(vb::CheckBox::Checked);
  AlarmLimits& L = sys.Globals.AlarmLimits;
  const auto from = [](const vb::ComboBox& c) { return static_cast<float>(valueOf(c)); };
  L.PDLowLimit = from(Combo5);
  L.HRLowLimit = from(Combo6);
  L.SpO2LowLimit = from(Combo7);
  L.BRLowLimit = from(Combo8);
  L.PDHighLimit = from(Combo1);
  L.HRHighLimit = from(Combo2);
  L.SpO2HighLimit = from(Combo3);
  L.BRHighLimit = from(Combo4);
  L.DeepDistentionRatio = ratioOfPercent(Combo10);
  L.LightDistentionRatio = ratioOfPercent(Combo9);
  // Written out as reciprocals, not read from the fields, so these two numbers must stay in step
  // with the texts of Combo12 and Combo11 above.
  L.DeepRateRatio = static_cast<float>(1 / 7.5);
  L.LightRateRatio = static_cast<float>(1 / 3.5);
}

void Form7::SetAlternateAnesthesiaDefaults() {
  Combo9.setText("10");
  Combo10.setText("90");
  Combo11.setText("1 / 3");
  Combo12.setText("1 / 6");
}

}  // namespace vantrel
