// The LED centre wavelengths from the drive levels and the extinction coefficients the SpO2
// formulas use, renewed at every sample.
#include "platform/vbrt/NumberFormat.h"
#include "platform/vbrt/NumberParse.h"
#include "shell/Form1.h"
#include "state/System.h"
#include "vitals/dsp/BeatFormulas.h"

namespace vantrel {

void Form1::CompCoeffForCurrent(float& IrDrive, float& RedDrive) {
  const float etaRed = float(vbrt::val(Text35.text()));
  const float etaIR = float(vbrt::val(Text36.text()));
  const SensorTypeFlags& s = sys.Globals.SensorTypeFlags;
  dsp::WavelengthFamily family = dsp::WavelengthFamily::None;
  if (s.FootSensor || s.ThighSensor)
    family = dsp::WavelengthFamily::FootOrThigh;
  else if (s.SmallCollarSensor || s.SmallThroatSensor || s.RatCollarSensor)
    family = dsp::WavelengthFamily::Collar;
  const dsp::Wavelengths w = dsp::ledWavelengths(family, RedDrive, IrDrive, etaRed, etaIR);
  REDWave = w.red;
  IRWave = w.ir;
  RedEHb = dsp::kFixedExtinction.redHb;
  RedEHbO2 = dsp::kFixedExtinction.redHbO2;
  IREHb = dsp::kFixedExtinction.irHb;
  IREHbO2 = dsp::kFixedExtinction.irHbO2;

  Text33.setText(vbrt::formatSingle(REDWave));
  Text34.setText(vbrt::formatSingle(IRWave));
  Text37.setText(vbrt::formatSingle(RedEHb));
  Text38.setText(vbrt::formatSingle(RedEHbO2));
  Text39.setText(vbrt::formatSingle(IREHb));
  Text40.setText(vbrt::formatSingle(IREHbO2));
}

}  // namespace vantrel
