// The LED centre wavelengths from the drive levels and the extinction coefficients the SpO2
// formulas use, renewed at every sample.
#include "platform/vbrt/NumberFormat.h"
#include "platform/vbrt/NumberParse.h"
#include "shell/Form1.h"
#include "state/System.h"
#include "vitals/dsp/BeatFormulas.h"
#include "vitals/dsp/SpO2Formula.h"

namespace vantrel {

void Form1::CompCoeffForCurrent(float& IrDrive, float& RedDrive) {
  // The weights are read at every call; a text is parsed again only when it changed.
  HubDeveloperTexts& t = hubTexts;
  if (!t.etaRead || Text35.textRevision() != t.etaRedRevision || Text36.textRevision() != t.etaIRRevision) {
    t.etaRedRevision = Text35.textRevision();
    t.etaIRRevision = Text36.textRevision();
    t.etaRed = float(vbrt::val(Text35.text()));
    t.etaIR = float(vbrt::val(Text36.text()));
    t.etaRead = true;
  }
  const float etaRed = t.etaRed;
  const float etaIR = t.etaIR;
  const SensorTypeFlags& s = sys.Globals.SensorTypeFlags;
  dsp::WavelengthFamily family = dsp::WavelengthFamily::None;
  if (s.FootSensor || s.ThighSensor)
    family = dsp::WavelengthFamily::FootOrThigh;
  else if (s.SmallCollarSensor || s.SmallThroatSensor || s.RatCollarSensor)
    family = dsp::WavelengthFamily::Collar;
  const dsp::Wavelengths w = dsp::ledWavelengths(family, RedDrive, IrDrive, etaRed, etaIR);
  REDWave = w.red;
  IRWave = w.ir;
  RedEHb = dsp::kFixedExtinction.RedEHb;
  RedEHbO2 = dsp::kFixedExtinction.RedEHbO2;
  IREHb = dsp::kFixedExtinction.IREHb;
  IREHbO2 = dsp::kFixedExtinction.IREHbO2;

  t.redWave.show(Text33, REDWave);
  t.irWave.show(Text34, IRWave);
  t.redEHb.show(Text37, RedEHb);
  t.redEHbO2.show(Text38, RedEHbO2);
  t.irEHb.show(Text39, IREHb);
  t.irEHbO2.show(Text40, IREHbO2);
}

}  // namespace vantrel
