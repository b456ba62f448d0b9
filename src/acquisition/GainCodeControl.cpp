// Amplifier gain-code control: keeps each channel's peak-to-peak AC swing between 0.5 V and
// ACUpperLimit by one code step per cycle, evaluated on the rise out of a valley; at the ends
// of the code range it steps the transimpedance or the DC goal instead, and says why.
#include "acquisition/LightControl.h"
#include "monitor/Form3.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

struct CodeSwitches {
  instruments::CToggleSwitch& bit0;
  instruments::CToggleSwitch& bit1;
  instruments::CToggleSwitch& bit2;
  int16_t code() const { return gainCode(bit0.value(), bit1.value(), bit2.value()); }
  void set(int16_t c) const {
    bit0.setValue((c & 1) != 0);
    bit1.setValue((c & 2) != 0);
    bit2.setValue((c & 4) != 0);
  }
};

// One channel's tracker state and inputs.
struct AcChannel {
  bool isRed;
  int32_t acRow, dcRow;
  float peakLevel, valleyLevel;
  float& peak;
  float& valley;
  float& ptop;
  AcPhase& phase;
  bool& big;
  bool& small;
  int16_t& gainWait;
  const int16_t& cntlTimer;
};

// Red at code 7, still too large: lower the transimpedance or the DC goal.
void redAtLowestGain(Form1& f, Globals& g, Form3& m, double dc) {
  vantrel::LedColor red = LedColor::Red;
  vantrel::Direction down = Direction::Down;
  const float drive = f.CSlider2.value();
  if (DcBand{f.RedDCGoal, g.RedDCGoalTolerance}.meanAbove(f.RedDCMean) && drive == kDriveFloor) {
    f.Text11.setText("state 1");
    if (f.currentgain > 1.0f) {
      f.Transamp(down);
      f.transWait = kTransWait;
    }
    if (f.currentgain == 1.0f) m.Text10.setText("Too Much AC and DC");
  }
  if (DcBand{f.RedDCGoal, g.RedDCGoalTolerance}.below(dc)) f.Text11.setText("state 3");
  if (DcBand{f.RedDCGoal, g.RedDCGoalTolerance}.meanInside(f.RedDCMean)) {
    if (f.currentgain == 1.0f) m.Text10.setText("Too Much AC");
    f.Text11.setText("state 5");
    if (f.currentgain > 1.0f && f.RedDCMean / 2.0f > 0.2f) {
      f.Transamp(down);
      f.transWait = kTransWait;
    }
    if (f.RedDCGoal > kLowestGoal && f.CSlider2.value() > kDriveFloor) {
      f.adjustDCGoal(red, down);
      g.RedDCGoalTolerance = kDefaultTolerance;
    }
    if (f.RedDCGoal == kLowestGoal && f.CSlider2.value() > kDriveFloor) g.RedDCGoalTolerance = kBandBelowTolerance;
  }
}

// Red at code 0, still too small: raise the transimpedance or the DC goal.
void redAtHighestGain(Form1& f, Globals& g, Form3& m, double dc) {
  vantrel::LedColor red = LedColor::Red;
  vantrel::Direction up = Direction::Up;
  if (DcBand{f.RedDCGoal, g.RedDCGoalTolerance}.above(dc)) f.Text11.setText("state 2");
  if (f.CSlider2.value() == kDriveCeiling && DcBand{f.RedDCGoal, g.RedDCGoalTolerance}.meanBelow(f.RedDCMean)) {
    f.Text11.setText("state 4");
    if (f.currentgain < 6.0f) {
      f.Transamp(up);
      f.transWait = kTransWait;
    }
    if (f.currentgain == 5.0f) m.Text10.setText("Not Enough AC and DC");
  }
  if (DcBand{f.RedDCGoal, g.RedDCGoalTolerance}.inside(dc)) {
    f.Text11.setText("state 6");
    if (f.currentgain < 6.0f && f.CSlider2.value() == kDriveCeiling) {
      f.Transamp(up);
      f.transWait = kTransWait;
    }
    if (f.RedDCGoal < g.RedDCGoalMax && f.CSlider2.value() < kDriveCeiling) f.adjustDCGoal(red, up);
    if (f.RedDCGoal == g.RedDCGoalMax) m.Text10.setText("Not Enough AC");
  }
}

// Infrared at either end of its codes: it never steps the transimpedance, only its goal.
void irAtEnd(Form1& f, Globals& g, Form3& m, bool lowestGain, double dc) {
  vantrel::LedColor ir = LedColor::Infrared;
  const DcBand band{f.IRDCGoal, g.IRDCGoalTolerance};
  if (band.above(dc)) m.Text12.setText(lowestGain ? "Too Much AC and DC" : "Too Much DC not Enough AC");
  if (band.below(dc)) m.Text12.setText(lowestGain ? "Not Enough DC too Much AC" : "Not Enough AC and DC");
  if (band.inside(dc)) m.Text12.setText("IR Signal Can't be Obtained");
  if (lowestGain) {
    vantrel::Direction down = Direction::Down;
    if (f.IRDCGoal > kLowestGoal && f.CSlider1.value() > kDriveFloor) {
      f.adjustDCGoal(ir, down);
      g.IRDCGoalTolerance = kDefaultTolerance;
    }
    if (f.IRDCGoal == kLowestGoal && f.CSlider1.value() > kDriveFloor) g.IRDCGoalTolerance = kBandBelowTolerance;
  } else {
    vantrel::Direction up = Direction::Up;
    if (f.IRDCGoal < g.IRDCGoalMax && f.CSlider1.value() < kDriveCeiling) f.adjustDCGoal(ir, up);
    if (f.IRDCGoal == g.IRDCGoalMax) m.Text10.setText("Not Enough AC");
  }
}

}  // namespace

void Form1::GainCodeStage(int32_t i) {
  // A cycle never spans two blocks: each block's levels are its own.
  if (i == 0) RedACPhase = IRACPhase = AcPhase::Idle;
  AcChannel channels[] = {
      {true, 1, 3, RedPeakLevel, RedValleyLevel, RedACPeak, RedACValley, RedACPtoP, RedACPhase, RedBig, RedSmall,
       RedGainwait, RedCNTLTimer},
      {false, 0, 2, IRPeakLevel, IRValleyLevel, IRACPeak, IRACValley, IRACPtoP, IRACPhase, IRBig, IRSmall,
       IRGainwait, IRCNTLTimer},
  };
  Globals& g = sys.Globals;
  for (AcChannel& c : channels) {
    if (transWait > 0 || c.cntlTimer > 0 || c.gainWait > 0) {
      // A settling channel also stops the other one's cycle: neither may judge light that is changing.
      c.peak = 0;
      c.valley = 0;
      RedACPhase = AcPhase::Idle;
      IRACPhase = AcPhase::Idle;
      continue;
    }
    const float s = float(BlockInput(c.acRow, i));
    if (s > c.peakLevel) {
      c.phase = AcPhase::Peak;
      if (s >= c.peak) c.peak = s;
      continue;
    }
    if (s < c.valleyLevel) {
      c.phase = AcPhase::Valley;
      if (s <= c.valley) c.valley = s;
      continue;
    }
    if (c.phase != AcPhase::Valley) {
      c.phase = AcPhase::Idle;
      continue;
    }

    // Evaluation of the cycle that has just left its valley.
    const float a = c.peak - c.valley;
    const bool crossed = c.peak > 0 && c.valley < 0;
    if (crossed) c.ptop = a;
    const bool tooLarge = double(a) > double(g.ACUpperLimit);
    const bool tooSmall = a < kSmallestSwing && crossed;
    if (tooLarge || tooSmall || c.big || c.small) {
      c.small = false;
      const bool decrease = tooLarge || c.big;
      if (decrease) c.big = false;
      CodeSwitches sw = c.isRed ? CodeSwitches{CToggleSwitch1, CToggleSwitch2, CToggleSwitch9}
                                : CodeSwitches{CToggleSwitch3, CToggleSwitch4, CToggleSwitch10};
      const int16_t code = sw.code();
      const bool atEnd = decrease ? code == kLowestGainCode : code == kHighestGainCode;
      if (!atEnd) {
        sw.set(int16_t(decrease ? code + 1 : code - 1));
        if (c.isRed)
          sys.Form3.Text2.setText(decrease ? "Decreasing Red Gain" : "Increasing Red Gain");
        else
          sys.Form3.Text3.setText(decrease ? "Decreasing IR Gain" : "Increasing IR Gain");
        c.gainWait = kGainCodeWait;
        if (yieldInBlock()) return;
      } else {
        const double dc = BlockInput(c.dcRow, i);
        if (!c.isRed)
          irAtEnd(*this, g, sys.Form3, decrease, dc);
        else if (decrease)
          redAtLowestGain(*this, g, sys.Form3, dc);
        else
          redAtHighestGain(*this, g, sys.Form3, dc);
      }
    }
    c.peak = 0;
    c.valley = 0;
    c.phase = AcPhase::Idle;
  }
}

}  // namespace vantrel
