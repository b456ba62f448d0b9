// The probe's 12-bit serial converter on the oximeter board: a convert-start pulse, then 16
// clock pulses; the count is read most significant bit first after pulses 5 to 16. The lines
// are driven through the temperature window's switches, which the wiring carries to the board.
#include <array>

#include "acquisition/ThermistorCurve.h"
#include "monitor/Form26.h"
#include "monitor/Form30.h"
#include "platform/vbrt/NumberFormat.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

constexpr int kSteps = 35;
constexpr int kDelayOnWrites = 20;
constexpr int kFirstReadStep = 11;

void delay(instruments::CLed& lamp) {
  for (int k = 0; k < kDelayOnWrites; ++k) lamp.setValue(true);
  lamp.setValue(false);
}

}  // namespace

void Form1::MakeTempMeasurement() {
  vantrel::Form26& f = sys.Form26;
  instruments::CToggleSwitch& convertStart = f.CToggleSwitch1;
  instruments::CToggleSwitch& clock = f.CToggleSwitch2;

  std::array<int16_t, 13> bitValue{};  // elements 1 to 12
  int16_t k = 0;
  int16_t count = 0;
  for (int step = 1; step < kSteps; ++step) {
    f.NumericText1.setValue(step);
    f.NumericText2.setValue(k);
    if (step == 1) {
      convertStart.setValue(true);
      clock.setValue(false);
      bitValue.fill(0);
      k = 0;
      count = 0;
      delay(f.CLed14);
    } else if (step % 2 == 0) {
      convertStart.setValue(false);
      clock.setValue(false);
      delay(f.CLed14);
    } else {
      convertStart.setValue(false);
      clock.setValue(true);
      if (step >= kFirstReadStep) {
        DigitalBitIn1.setRequest(0);
        ++k;
        bitValue[size_t(k)] = DigitalBitIn1.bitValue() ? int16_t(1 << (12 - k)) : int16_t(0);
        f.NumericText3.setValue(bitValue[size_t(k)]);
      }
    }
  }

  // Step 35: the lines stay low until the next block.
  f.NumericText1.setValue(kSteps);
  f.NumericText2.setValue(k);
  for (int16_t b = 1; b <= 12; ++b) {
    count = int16_t(count + bitValue[size_t(b)]);
    f.NumericText4.setValue(count);
  }
  Globals& g = sys.Globals;
  const TemperatureReading r = temperatureFromCount(count, g.CurrentSubject, g.TemperatureOffsets, g.UseFahrenheit);
  f.NumericText5.setValue(r.curveFahrenheit);
  Temperaturecalc = r.value;

  const bool probeOfSummary = g.CurrentSubject >= 1 && g.CurrentSubject <= 8;
  const std::string shown = r.plausible ? vbrt::formatFixed(Temperaturecalc, 1) : std::string("na");
  f.Label4.setCaption(shown);
  if (probeOfSummary) sys.Form30.Text4(int16_t(g.CurrentSubject - 1)).setText(shown);

  f.NumericText6.setValue(count > 0 ? float(double(count) * 5.0 / 4096.0) : 0.0f);
}

}  // namespace vantrel
