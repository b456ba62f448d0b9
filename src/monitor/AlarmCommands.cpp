// "Set Alarms" and "Alarm Silent" on the two monitoring windows.
#include "monitor/Form26.h"
#include "monitor/Form4.h"
#include "monitor/Form7.h"
#include "monitor/Form9.h"
#include "platform/vbrt/NumberFormat.h"
#include "state/System.h"

namespace vantrel {
namespace {

// The caller stays disabled until the alarm window's Set or Save; the fields show the limits
// in force, so an entry refused earlier never shows as if it were in force.
void openAlarmWindow(System& sys, vb::Form& caller) {
  caller.setEnabled(false);
  Form7& f = sys.Form7;
  f.Show();
  const AlarmLimits& L = sys.Globals.AlarmLimits;
  const std::pair<vb::ComboBox*, float> fields[] = {
      {&f.Combo1, L.PDHighLimit}, {&f.Combo2, L.HRHighLimit}, {&f.Combo3, L.SpO2HighLimit}, {&f.Combo4, L.BRHighLimit},
      {&f.Combo5, L.PDLowLimit},  {&f.Combo6, L.HRLowLimit},  {&f.Combo7, L.SpO2LowLimit},  {&f.Combo8, L.BRLowLimit}};
  for (const auto& [c, v] : fields) c->setText(vbrt::formatSingle(v));
}

void toggleAlarmSilent(System& sys) {
  Globals& g = sys.Globals;
  if (g.TemperatureWindowOpen) sys.Form26.Show();
  g.AlarmSilent = !g.AlarmSilent;
  const char* caption = g.AlarmSilent ? "Turn Sound On" : "Alarm Silent";
  sys.Form4.Command9.setCaption(caption);
  sys.Form9.Command9.setCaption(caption);
}

}  // namespace

void Form4::Command3_Click() { openAlarmWindow(sys, *this); }
void Form4::Command9_Click() { toggleAlarmSilent(sys); }
void Form9::Command2_Click() { openAlarmWindow(sys, *this); }
void Form9::Command9_Click() { toggleAlarmSilent(sys); }

}  // namespace vantrel
