// Transimpedance step control: one step of the front end's transimpedance amplifier (1 to 5,
// held by one-hot switches), the wrap from step 5 back to step 1 at full drive, and the
// "Insufficient Light" advice for the sensors that reach their last useful step.
#include "acquisition/LightControl.h"
#include "platform/vbrt/NumberFormat.h"
#include "shell/Form1.h"
#include "shell/Form19.h"
#include "state/System.h"

namespace vantrel {

namespace {

// The step at which each sensor has run out of transimpedance and the operator should help.
bool adviseAtStep(const SensorTypeFlags& s, float step) {
  if (step == 5.0f) return s.RatCollarSensor || s.RatThroatSensor;
  if (step == 4.0f) return s.SmallCollarSensor || s.SmallThroatSensor || s.FootSensor || s.ThighSensor || s.PawSensor;
  return false;
}

// Shown without waiting for the operator; once shown, showing it again changes nothing.
void adviseBetterLight(System& sys) {
  if (!sys.Form19.visible()) sys.Form19.Show();
}

constexpr float kWrapStep = 6.0f;
constexpr float kWrapAdviceBelowMean = 0.3f;

}  // namespace

void Form1::Transamp(vantrel::Direction& Direction) {
  Globals& g = sys.Globals;
  RedDCGoal = g.RedDCGoalMax;
  g.RedDCGoalTolerance = kDefaultTolerance;
  g.IRDCGoalTolerance = kDefaultTolerance;
  if (Direction == vantrel::Direction::Up) currentgain += 1.0f;
  // There is no step below 1: a step down there keeps it.
  if (Direction == vantrel::Direction::Down && currentgain > 1.0f) currentgain -= 1.0f;

  instruments::CToggleSwitch* steps[] = {&CToggleSwitch8, &CToggleSwitch7, &CToggleSwitch6, &CToggleSwitch5};
  for (auto* s : steps) s->setValue(false);
  for (int k = 1; k <= 4; ++k)
    if (currentgain == float(k)) steps[k - 1]->setValue(true);

  if (!g.EngineWindowShown && adviseAtStep(g.SensorTypeFlags, currentgain)) adviseBetterLight(sys);

  if (currentgain == kWrapStep) {
    if (RedDCMean < kWrapAdviceBelowMean && !g.EngineWindowShown) adviseBetterLight(sys);
    CSlider1.setValue(kDriveCeiling);
    CSlider2.setValue(kDriveCeiling);
    AnalogOut1.setValue(1.0);
    AnalogOut2.setValue(1.0);
    const SensorTypeFlags& s = g.SensorTypeFlags;
    const bool collarOrThroat = s.SmallCollarSensor || s.RatCollarSensor || s.SmallThroatSensor || s.RatThroatSensor;
    const bool limb = s.ThighSensor || s.PawSensor || s.FootSensor;
    if (collarOrThroat || limb)
      for (auto* b : {&CToggleSwitch1, &CToggleSwitch2, &CToggleSwitch3, &CToggleSwitch4}) b->setValue(collarOrThroat);
    CToggleSwitch5.setValue(false);
    CToggleSwitch6.setValue(false);
    CToggleSwitch7.setValue(false);
    CToggleSwitch8.setValue(true);
    currentgain = 1.0f;
    Text3.setText("1");
  }
  Text3.setText(vbrt::formatSingle(currentgain));
}

}  // namespace vantrel
