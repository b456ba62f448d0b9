// Beat detection on the red and the infrared pulse: the phase machine of each channel, the
// peak and valley periods, the period test, the rate check and ratios of an agreeing beat, the
// infrared slope points, and the pairing of a red and an infrared beat into a per-beat SpO2.
#include <cstdlib>
#include <string>

#include "platform/vbrt/Round.h"
#include "shell/Form1.h"
#include "state/System.h"
#include "vitals/dsp/BeatFormulas.h"
#include "vitals/dsp/SpO2Formula.h"

namespace vantrel {

namespace {

constexpr float kRailLevel = 4.9f;
constexpr const char* kPeak = "Peak";
constexpr const char* kValley = "Valley";
// The first call both sets the countdown and takes one off it, so 3 puts the second slope point
// two zone samples after the first.
constexpr int16_t kSlopeSpacing = 3;
constexpr int32_t kPairTolerance = 2;   // samples between the red and infrared extrema of one beat
constexpr int32_t kSpO2HoldOff = 10;    // samples during which new ratios are discarded
constexpr float kBlockMark = 5.0f, kHistoryMark = 4.0f;

// Extrema are stored rounded but compared with unrounded samples: after 1.2344 is kept as 1.234, a
// later 1.2341 still counts as a new peak and moves the index on.
float round3(float x) { return float(vbrt::roundHalfEven(x, 3)); }

// The state of one channel's detector, by reference into the engine's fields.
struct Channel {
  std::string& phase;
  float &peakValue, &peakDC;
  int32_t& peakIndex;
  float &valleyValue, &valleyDC;
  int32_t& valleyIndex;
  int32_t &lastPeak, &lastValley;
  int32_t &peakPeriod, &valleyPeriod;
  float& mismatch;
  int32_t &beatAge, &lastBeatAge;
  bool& rateAgreed;
  float &pulse, &newRate;
  int16_t &acceptedPeak, &acceptedValley;
  core::Matrix<float>& trace;
  core::Matrix<float>& history;
  instruments::CStripChart& chart;
  // The levels are copies, unlike the references above; the block hub sets them before the sample
  // loop, and the channel is built anew for each sample.
  float peakLevel, valleyLevel;
};

}  // namespace

// Runs once per sample the hub lets through. Both detectors step first and the pairing follows, so
// a beat accepted on this sample can be paired at once.
void Form1::BeatDetectionStage(int32_t i) {
  const size_t k = size_t(i);
  const int32_t blockLength = BlockInput.cols;

  // Row 1 takes the mark. An extremum in the previous block is counted back from this block's
  // start: with 217 samples, -10 lands in history column 207. A column out of range is dropped.
  auto mark = [&](Channel& c, int32_t extremum, dsp::CloseCase cc, float sign) {
    if (cc == dsp::CloseCase::SameBlock || cc == dsp::CloseCase::LaterBlock) {
      if (extremum >= 0 && extremum < c.trace.cols) c.trace(1, extremum) = sign * kBlockMark;
    } else if (cc == dsp::CloseCase::PreviousBlock) {
      const int32_t column = blockLength + extremum;
      if (column >= 0 && column < c.history.cols) c.history(1, column) = sign * kHistoryMark;
      c.chart.setData(c.history);
    }
  };

  // Rise and fall share one countdown, so the first falling point restarts it even if the rise
  // left its second point untaken.
  auto slopePoint = [&](bool& taken, size_t first, size_t second, float x, bool disarms) {
    if (!taken) {
      taken = true;
      SlopeCountdown = kSlopeSpacing;
      IRSlopePoints[first] = round3(x);
    }
    if (SlopeCountdown > 0) {
      --SlopeCountdown;
      if (SlopeCountdown == 0) {
        IRSlopePoints[second] = round3(x);
        if (disarms) SlopeArmed = false;
      }
    }
  };

  // A beat closes on the first sample outside both zones, since the phase then leaves Peak or
  // Valley. A jump straight from one zone to the other overwrites the phase, and the extremum left
  // behind is not closed.
  auto channelStep = [&](Channel& c, float x, float dc, bool infrared) {
    // For an AC range of -1 to 1 the hub's levels are 0.2 and -0.4. A sample at or beyond the rail
    // level is in neither zone, so it ends a phase just as a middle sample does.
    const bool peakZone = c.peakLevel < x && x < kRailLevel;
    const bool valleyZone = !peakZone && -kRailLevel < x && x < c.valleyLevel;
    if (peakZone) {
      c.phase = kPeak;
      if (infrared && SlopeArmed) slopePoint(SlopeRiseTaken, 0, 1, x, false);
      // Among equal samples the last one wins. The value restarts at 0 after each beat, so a peak
      // below 0 is not recorded.
      if (x >= c.peakValue) {
        c.peakValue = round3(x);
        c.peakDC = round3(dc);
        c.peakIndex = i;
      }
      return;
    }
    if (valleyZone) {
      c.phase = kValley;
      // The second falling point disarms the capture, which keeps the four points until an
      // accepted infrared beat arms it again.
      if (infrared && SlopeArmed) slopePoint(SlopeFallTaken, 2, 3, x, true);
      if (x <= c.valleyValue) {
        c.valleyValue = round3(x);
        c.valleyDC = round3(dc);
        c.valleyIndex = i;
      }
      return;
    }
    if (c.phase == kPeak) {
      // The case and the period need the previous peak, so lastPeak is replaced only after both
      // are known.
      const dsp::CloseCase cc = dsp::closeCase(i, c.peakIndex, c.lastPeak);
      c.peakPeriod = dsp::closePeriod(cc, c.peakIndex, c.lastPeak, blockLength, c.peakPeriod);
      mark(c, c.peakIndex, cc, +1.0f);
      c.lastPeak = c.peakIndex;
    } else if (c.phase == kValley) {
      const dsp::CloseCase cc = dsp::closeCase(i, c.valleyIndex, c.lastValley);
      c.valleyPeriod = dsp::closePeriod(cc, c.valleyIndex, c.lastValley, blockLength, c.valleyPeriod);
      mark(c, c.valleyIndex, cc, -1.0f);
      c.lastValley = c.valleyIndex;
      c.lastBeatAge = c.beatAge;
      c.mismatch = dsp::periodMismatch(c.peakPeriod, c.valleyPeriod, c.beatAge);
      if (dsp::periodTestPasses(c.mismatch)) {
        CLed5.setValue(false);
        if (infrared) {
          // The channel refers to these same fields, so the agreement test below sees whatever the
          // check stores in them.
          CheckIRBeatRate(IRValleyPeriod, IRPulse, IRNewBeatRate, IRRateHistory[0], IRRateHistory[1],
                          IRRateHistory[2], IRRateHistory[3], IRRateHistory[4], IRRateMisses);
        } else {
          CheckRedBeatRate(RedValleyPeriod, RedPulse, RedNewBeatRate, RedRateHistory[0], RedRateHistory[1],
                           RedRateHistory[2], RedRateHistory[3], RedRateHistory[4], RedRateMisses);
        }
        if (dsp::rateAgrees(c.pulse, c.newRate) && PostSettleWait == 0) {
          if (infrared) {
            IERatioError(IRValleyPeriod, IRPeakIndex, IRValleyIndex, IRSlopePoints);
            SlopeArmed = true;
            SlopeRiseTaken = false;
            SlopeFallTaken = false;
            CalcIRBeatRatios(IRPeakValue, IRValleyValue, IRPeakDC, IRValleyDC, IRBeatRatios[0], IRBeatRatios[1],
                             IRBeatRatios[2]);
          } else {
            CalcRedBeatRatios(RedPeakValue, RedValleyValue, RedPeakDC, RedValleyDC, RedBeatRatios[0],
                              RedBeatRatios[1], RedBeatRatios[2]);
          }
          // Copied before the reset below clears the indices; the pairing compares these copies
          // once the other channel has its beat too.
          c.acceptedPeak = int16_t(c.peakIndex);
          c.acceptedValley = int16_t(c.valleyIndex);
        }
      } else {
        CLed5.setValue(true);
        c.rateAgreed = false;
      }
      // Every closed valley starts a new beat, accepted or not. The last peak and valley stay, as
      // the next periods are measured from them.
      c.peakIndex = c.valleyIndex = 0;
      c.peakValue = c.valleyValue = c.peakDC = c.valleyDC = 0;
      c.peakPeriod = c.valleyPeriod = 0;
      c.beatAge = 0;
    }
    c.phase.assign(kBetweenThresholds);
  };

  // The initialisers are matched by position, and many neighbours share a type: two swapped fields
  // would still compile.
  Channel red{RedBeatPhase,     RedPeakValue,     RedPeakDC,        RedPeakIndex,      RedValleyValue,
              RedValleyDC,      RedValleyIndex,   RedLastPeakIndex, RedLastValleyIndex, RedPeakPeriod,
              RedValleyPeriod,  RedPeriodMismatch, RedBeatAge,      RedLastBeatAge,    RedRateAgreed,
              RedPulse,         RedNewBeatRate,   RedAcceptedPeak,  RedAcceptedValley, RedBeatTrace,
              RedTraceHistory,  CStripChart2,     RedPeakLevel,     RedValleyLevel};
  Channel ir{IRBeatPhase,     IRPeakValue,      IRPeakDC,        IRPeakIndex,      IRValleyValue,
             IRValleyDC,      IRValleyIndex,    IRLastPeakIndex, IRLastValleyIndex, IRPeakPeriod,
             IRValleyPeriod,  IRPeriodMismatch, IRBeatAge,       IRLastBeatAge,    IRRateAgreed,
             IRPulse,         IRNewBeatRate,    IRAcceptedPeak,  IRAcceptedValley, IRBeatTrace,
             IRTraceHistory,  CStripChart3,     IRPeakLevel,     IRValleyLevel};

  CLed4.setValue(false);
  channelStep(red, ChosenRedAC[k], ChosenRedDC[k], false);
  CLed3.setValue(false);
  channelStep(ir, ChosenIRAC[k], ChosenIRDC[k], true);

  // A pair tried at sample s clears the ratios on the next ten stage runs, so the first ratio that
  // can last comes on the eleventh.
  if (SpO2HoldOff > 0) {
    --SpO2HoldOff;
    RedBeatRatios.fill(0);
    IRBeatRatios.fill(0);
    Text10.setText(std::to_string(RedAcceptedPeak));
    Text11.setText(std::to_string(RedAcceptedValley));
    Text12.setText(std::to_string(IRAcceptedPeak));
    Text13.setText(std::to_string(IRAcceptedValley));
  }

  // A zero first ratio means no beat is waiting, so one channel's ratios stay until the other
  // channel delivers its own.
  if (RedBeatRatios[0] != 0 && IRBeatRatios[0] != 0) {
    // Peaks and valleys must both match: valleys at 120 and 122 pair up, 120 and 123 do not.
    if (std::abs(IRAcceptedValley - RedAcceptedValley) <= kPairTolerance &&
        std::abs(IRAcceptedPeak - RedAcceptedPeak) <= kPairTolerance) {
      // A pair whose SpO2 cannot be formed (a zero denominator) yields no per-beat SpO2.
      const bool formed =
          dsp::spo2FromRatio(RedBeatRatios[0] / IRBeatRatios[0], {RedEHb, RedEHbO2, IREHb, IREHbO2}).has_value();
      CalcSpO2FromRatios(RedBeatRatios[0], IRBeatRatios[0], RedBeatRatios[1], IRBeatRatios[1], RedBeatRatios[2],
                         IRBeatRatios[2], NewSpO2);
      if (formed) sys.Globals.BeatSpO2Valid = true;
    }
    // Cleared for a mismatched pair as well, so neither beat can be matched with a later one.
    RedBeatRatios.fill(0);
    IRBeatRatios.fill(0);
    RedAcceptedPeak = RedAcceptedValley = IRAcceptedPeak = IRAcceptedValley = 0;
    SpO2HoldOff = kSpO2HoldOff;
  }
}

}  // namespace vantrel
