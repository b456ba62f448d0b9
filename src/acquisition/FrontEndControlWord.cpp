// The front end's settings register is loaded over three lines (latch, clock, data) through the
// serial-control window's switches; the wiring carries each switch write to its line at once.
// The only pacing is a counted run of writes to that window's delay lamp.
#include <array>

#include "acquisition/Form27.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

constexpr int kSteps = 35;
constexpr int kDelayOnWrites = 6;

int16_t bit(const instruments::CToggleSwitch& s) { return s.value() ? 1 : 0; }

// The high time of a clock pulse and the time around the latch edge.
void delay(instruments::CLed& lamp) {
  for (int k = 0; k < kDelayOnWrites; ++k) lamp.setValue(true);
  lamp.setValue(false);
}

}  // namespace

void Form1::CheckAndOutputControlArray() {
  // Entry 1 is sent first; entries 12 to 16 are always 1.
  const std::array<const instruments::CToggleSwitch*, 11> sources = {
      &CToggleSwitch1, &CToggleSwitch2, &CToggleSwitch9, &CToggleSwitch3, &CToggleSwitch4, &CToggleSwitch10,
      &CToggleSwitch8, &CToggleSwitch7, &CToggleSwitch6, &CToggleSwitch5, &CToggleSwitch11};
  std::array<int16_t, 16> word;
  word.fill(1);
  for (size_t e = 0; e < sources.size(); ++e) word[e] = bit(*sources[e]);

  std::array<int16_t, 16>& last = sys.Globals.LastControlWord;
  const bool changed = word != last;
  // Kept before the shifting, so a word whose shifting went wrong is not sent again unchanged.
  last = word;
  if (!changed) return;

  SentRedGainBit2 = bit(CToggleSwitch9);
  SentRedGainBit0 = bit(CToggleSwitch1);
  SentRedGainBit1 = bit(CToggleSwitch2);
  SentIRGainBit2 = bit(CToggleSwitch10);
  SentIRGainBit0 = bit(CToggleSwitch3);
  SentIRGainBit1 = bit(CToggleSwitch4);

  vantrel::Form27& f = sys.Form27;
  instruments::CToggleSwitch& latch = f.CToggleSwitch1;
  instruments::CToggleSwitch& clock = f.CToggleSwitch2;
  instruments::CToggleSwitch& data = f.CToggleSwitch3;
  int16_t j = 0;
  for (int step = 1; step <= kSteps; ++step) {
    f.NumericText1.setValue(step);
    if (step == 1) {
      latch.setValue(false);
      clock.setValue(false);
      j = 0;
      f.CLed18.setValue(false);
    } else if (step <= 32 && step % 2 == 0) {
      // The data line changes only while the clock is low.
      latch.setValue(false);
      clock.setValue(false);
      ++j;
      f.NumericText2.setValue(j);
      data.setValue(word[size_t(j - 1)] == 1);
      f.NumericText3.setValue(word[size_t(j - 1)]);
    } else if (step <= 33) {
      latch.setValue(false);
      clock.setValue(true);
      delay(f.CLed18);
    } else if (step == 34) {
      latch.setValue(false);
      clock.setValue(false);
      delay(f.CLed18);
    } else {
      latch.setValue(true);
      clock.setValue(false);
      delay(f.CLed18);
    }
  }
}

}  // namespace vantrel
