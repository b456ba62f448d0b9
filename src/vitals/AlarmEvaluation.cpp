// The alarm evaluation of a result step: the limit alarms cleared, the anesthesia-depth
// comparisons raised and cleared, the limit alarms raised, in that order, so that each group
// ends the step with the look of the last step that touched it.
#include "monitor/Form7.h"
#include "shell/Form1.h"
#include "state/System.h"
#include "vitals/ResultDisplay.h"

namespace vantrel {

namespace {

constexpr std::string_view kTooDeep = "Anesthesia Possibly Too Deep";
constexpr std::string_view kTooLight = "Anesthesia Possibly Too Light";
// The comparison is strict, so a pulse_amp of exactly 25 still makes no distention comparison.
constexpr float kDistentionCompareFloor = 25;  // micrometres of pulse distention

// A check box value other than 0 and 1, such as VB's grayed 2, is neither ticked nor cleared: it
// raises nothing, but it does not drop an alarm either.
bool ticked(const vb::CheckBox& box) { return box.value() == 1; }
bool cleared(const vb::CheckBox& box) { return box.value() == 0; }

}  // namespace

// CalcBeatResults calls this between SignalErrorCodeStage and ErrorDisplayStage. A limit alarm
// whose reading is invalid under the current code is neither cleared nor raised here, so it
// carries over from the previous step; temperature has no such code and goes by its reading alone.
void Form1::AlarmEvaluationStage() {
  Globals& g = sys.Globals;
  const AlarmLimits& L = g.AlarmLimits;
  AlarmActive& A = g.AlarmActive;
  vantrel::Form7& f7 = sys.Form7;
  const int32_t code = SignalErrorCode;
  const bool hrSet = heartRateValid(code);
  const bool spo2Set = spo2Valid(code);
  const bool breathSet = breathRateValid(code);
  // 0 is no valid reading: it neither raises a temperature alarm nor keeps one.
  const bool haveTemperature = Temperaturecalc != 0;

  // Raising changes the look always and the flag only while the alarm is not silenced.
  auto raise = [&](bool& flag) {
    // Silence does not lower a flag that is already true. The clearing groups do that, and they
    // run whether or not the alarms are silenced.
    if (!g.AlarmSilent) flag = true;
  };

  // 1-10. Clearing of the limit alarms.
  if ((averagePulse >= L.HRLowLimit || cleared(f7.Check6)) && hrSet) {
    // The limit itself counts as in range: with HRLowLimit at 300, a pulse of 300 clears and 299
    // may raise, so no value does both in one step. A cleared check box drops the alarm only
    // together with a valid reading.
    showGroupNormal(sys, AlarmGroup::HeartRate);
    A.HRLowAlarm = false;
  }
  if ((AveragedSpO2 >= L.SpO2LowLimit || cleared(f7.Check7)) && spo2Set) {
    showGroupNormal(sys, AlarmGroup::SpO2);
    A.SpO2LowAlarm = false;
  }
  if ((pulse_amp >= L.PDLowLimit || cleared(f7.Check5)) && hrSet) {
    showGroupNormal(sys, AlarmGroup::Distention);
    A.PDLowAlarm = false;
  }
  if ((BreathRate >= L.BRLowLimit || cleared(f7.Check8)) && breathSet) {
    showGroupNormal(sys, AlarmGroup::BreathRate);
    A.BRLowAlarm = false;
  }
  // Either a missing reading or a cleared box is enough here, so both temperature alarms end as
  // soon as the value is 0.
  if (!haveTemperature || Temperaturecalc >= L.TempLowLimit || cleared(f7.Check12)) {
    showTemperatureReadout(sys, false);
    A.TempLowAlarm = false;
  }
  // Low and high alarms share one group look. A pulse above the high limit has already passed the
  // low test and set the group to normal, which is why raising must come after all clearing.
  if ((averagePulse <= L.HRHighLimit || cleared(f7.Check2)) && hrSet) {
    showGroupNormal(sys, AlarmGroup::HeartRate);
    A.HRHighAlarm = false;
  }
  if ((AveragedSpO2 <= L.SpO2HighLimit || cleared(f7.Check3)) && spo2Set) {
    showGroupNormal(sys, AlarmGroup::SpO2);
    A.SpO2HighAlarm = false;
  }
  if ((pulse_amp <= L.PDHighLimit || cleared(f7.Check1)) && hrSet) {
    showGroupNormal(sys, AlarmGroup::Distention);
    A.PDHighAlarm = false;
  }
  if ((BreathRate <= L.BRHighLimit || cleared(f7.Check4)) && breathSet) {
    showGroupNormal(sys, AlarmGroup::BreathRate);
    A.BRHighAlarm = false;
  }
  if (!haveTemperature || Temperaturecalc <= L.TempHighLimit || cleared(f7.Check11)) {
    showTemperatureReadout(sys, false);
    A.TempHighAlarm = false;
  }

  // 11-14. Anesthesia depth: breathing against the pulse, this step's values only.
  const float deepDistention = L.DeepDistentionRatio * pulse_amp;
  const float lightDistention = L.LightDistentionRatio * pulse_amp;
  // The rate runs opposite to the distention: slow breathing points to too deep, while a large
  // distention does. With a DeepRateRatio of 0.2 and a pulse of 400, a breath rate below 80 counts
  // as too deep.
  const float deepRate = L.DeepRateRatio * averagePulse;
  const float lightRate = L.LightRateRatio * averagePulse;
  // UpdateBreathDistention sets firstcalcBD once its ten-slot history is full, so a WOB still
  // building up is not compared.
  const bool distentionCompare =
      ticked(f7.Check9) && firstcalcPD && firstcalcBD && pulse_amp > kDistentionCompareFloor && breathSet;
  if (distentionCompare && WOB > deepDistention) {
    showGroupRaised(sys, AlarmGroup::Distention, kTooDeep);
    raise(A.DistentionAlarm);
  }
  // Both directions share the one DistentionAlarm flag; only the caption tells deep from light.
  if (distentionCompare && WOB < lightDistention) {
    showGroupRaised(sys, AlarmGroup::Distention, kTooLight);
    raise(A.DistentionAlarm);
  }
  // firstcalcRR comes from UpdateBreathRate, which sets it when the tenth history slot is filled
  // and the average exceeds 25.
  const bool rateCompare = ticked(f7.Check10) && firstcalcHR && firstcalcRR && breathSet;
  if (rateCompare && BreathRate < deepRate) {
    showGroupRaised(sys, AlarmGroup::BreathRate, kTooDeep);
    raise(A.RateAlarm);
  }
  if (rateCompare && BreathRate > lightRate) {
    showGroupRaised(sys, AlarmGroup::BreathRate, kTooLight);
    raise(A.RateAlarm);
  }

  // 15-18. Clearing of the anesthesia-depth alarms.
  if (lightDistention <= WOB && WOB <= deepDistention && breathSet) {
    // Leaving the alarm needs neither the distention floor nor the first-result flags. The bounds
    // are inclusive, against the strict tests that raise.
    showGroupNormal(sys, AlarmGroup::Distention);
    A.DistentionAlarm = false;
  }
  // Unlike the limit alarms, a cleared box ends this alarm even while the breath reading is
  // invalid.
  if (cleared(f7.Check9)) {
    A.DistentionAlarm = false;
    showGroupNormal(sys, AlarmGroup::Distention);
  }
  if (deepRate <= BreathRate && BreathRate <= lightRate && breathSet) {
    showGroupNormal(sys, AlarmGroup::BreathRate);
    A.RateAlarm = false;
  }
  if (cleared(f7.Check10)) {
    A.RateAlarm = false;
    showGroupNormal(sys, AlarmGroup::BreathRate);
  }

  // 19-28. Raising of the limit alarms. Results blanked as too slow raise no low alarm.
  const bool lowMayRaise = !SlowBeatsBlanked;
  if (lowMayRaise && ticked(f7.Check6) && firstcalcHR && hrSet && averagePulse < L.HRLowLimit) {
    showGroupRaised(sys, AlarmGroup::HeartRate, "Low Heart Rate");
    raise(A.HRLowAlarm);
  }
  if (lowMayRaise && ticked(f7.Check7) && firstcalcSpO2 && spo2Set && AveragedSpO2 < L.SpO2LowLimit) {
    showGroupRaised(sys, AlarmGroup::SpO2, "Low Oxygen Saturation");
    raise(A.SpO2LowAlarm);
  }
  // This group also shows the depth comparison. A limit caption written here replaces a depth
  // caption from earlier in the step, while DistentionAlarm keeps its own state.
  if (lowMayRaise && ticked(f7.Check5) && firstcalcPD && hrSet && pulse_amp < L.PDLowLimit) {
    showGroupRaised(sys, AlarmGroup::Distention, "Low Pulse Distention or Sensor Dislodged");
    raise(A.PDLowAlarm);
  }
  if (lowMayRaise && ticked(f7.Check8) && firstcalcRR && breathSet && BreathRate < L.BRLowLimit) {
    showGroupRaised(sys, AlarmGroup::BreathRate, "Low Breath Rate");
    raise(A.BRLowAlarm);
  }
  // Temperature does not come from the beats, so blanked slow results do not hold it back.
  if (haveTemperature && ticked(f7.Check12) && Temperaturecalc < L.TempLowLimit) {
    showTemperatureReadout(sys, true);
    raise(A.TempLowAlarm);
  }
  // The high alarms ignore the blanking. Coming after the low ones, they would win the look if
  // limits were set so that both applied.
  if (ticked(f7.Check2) && firstcalcHR && hrSet && averagePulse > L.HRHighLimit) {
    showGroupRaised(sys, AlarmGroup::HeartRate, "High Heart Rate");
    raise(A.HRHighAlarm);
  }
  if (ticked(f7.Check3) && firstcalcSpO2 && spo2Set && AveragedSpO2 > L.SpO2HighLimit) {
    showGroupRaised(sys, AlarmGroup::SpO2, "High Oxygen Saturation");
    raise(A.SpO2HighAlarm);
  }
  if (ticked(f7.Check1) && firstcalcPD && hrSet && pulse_amp > L.PDHighLimit) {
    showGroupRaised(sys, AlarmGroup::Distention, "High Pulse Distention");
    raise(A.PDHighAlarm);
  }
  if (ticked(f7.Check4) && firstcalcRR && breathSet && BreathRate > L.BRHighLimit) {
    showGroupRaised(sys, AlarmGroup::BreathRate, "High Breath Rate");
    raise(A.BRHighAlarm);
  }
  if (haveTemperature && ticked(f7.Check11) && Temperaturecalc > L.TempHighLimit) {
    showTemperatureReadout(sys, true);
    raise(A.TempHighAlarm);
  }
}

}  // namespace vantrel
