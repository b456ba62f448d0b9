// The calibrated-gain histories, the settle after a change of the gain codes sent to the front
// end, and the rail guard that suspends beat detection while a raw channel is against its rail.
#include <algorithm>
#include <cmath>

#include "shell/Form1.h"

namespace vantrel {

namespace {

constexpr int32_t kSettleSamples = 255;
constexpr int16_t kPostSettleSamples = 1519;
constexpr int16_t kRailHold = 255;
constexpr double kRail = 4.9;
constexpr const char* kAgainstRail = "Against Rail";

int32_t code(int16_t bit0, int16_t bit1, int16_t bit2) { return bit0 + 2 * bit1 + 4 * bit2; }

// Calibrated gains are indexed by 7 - code; a code outside 0 to 7 (bits that are not 1 or 0)
// has no calibrated gain, and a 0 gain then keeps the beat's ratios back.
float calibratedGain(const std::array<float, 8>& cal, int32_t c) {
  return (c >= 0 && c <= 7) ? cal[size_t(7 - c)] : 0.0f;
}

}  // namespace

void Form1::GainSettleStage(int32_t i) {
  RedGainHistory.push(calibratedGain(RedGainCal, code(SentRedGainBit0, SentRedGainBit1, SentRedGainBit2)));
  IRGainHistory.push(calibratedGain(IRGainCal, code(SentIRGainBit0, SentIRGainBit1, SentIRGainBit2)));

  if (i > 0) {
    const bool changed = SentRedGainBit0 != LastRedGainBit0 || SentRedGainBit1 != LastRedGainBit1 ||
                         SentRedGainBit2 != LastRedGainBit2 || SentIRGainBit0 != LastIRGainBit0 ||
                         SentIRGainBit1 != LastIRGainBit1 || SentIRGainBit2 != LastIRGainBit2;
    if (changed) {
      GainSettleCount = kSettleSamples;
      LastRedGainBit0 = SentRedGainBit0;
      LastRedGainBit1 = SentRedGainBit1;
      LastRedGainBit2 = SentRedGainBit2;
      LastIRGainBit0 = SentIRGainBit0;
      LastIRGainBit1 = SentIRGainBit1;
      LastIRGainBit2 = SentIRGainBit2;
    }
  }
  if (GainSettleCount > 0) {
    --GainSettleCount;
    if (GainSettleCount == 0) PostSettleWait = kPostSettleSamples;
  }
  if (PostSettleWait > 0 && GainSettleCount == 0) --PostSettleWait;
}

bool Form1::RailGuardStage(int32_t i) {
  RedPeriodMismatch = 10.0f;
  IRPeriodMismatch = 10.0f;

  auto against = [&](int32_t row) { return std::abs(BlockInput(row, i)) >= kRail; };
  const bool irAC = against(0), redAC = against(1), irDC = against(2), redDC = against(3);
  if (irAC || redAC || irDC || redDC) {
    CLed4.setValue(redAC || redDC);
    CLed3.setValue(irAC || irDC);
    RedPeakValue = RedPeakDC = RedValleyValue = RedValleyDC = 0;
    IRPeakValue = IRPeakDC = IRValleyValue = IRValleyDC = 0;
    RedPeakIndex = IRPeakIndex = RedValleyIndex = IRValleyIndex = 0;
    RedLastPeakIndex = IRLastPeakIndex = RedLastValleyIndex = IRLastValleyIndex = 0;
    RedPeakPeriod = IRPeakPeriod = RedValleyPeriod = IRValleyPeriod = 0;
    RedBeatPhase = kAgainstRail;
    IRBeatPhase = kAgainstRail;
    RailHoldCount = 0;
  }
  if (RailHoldCount < kRailHold) {
    ++RailHoldCount;
    return false;
  }
  return true;
}

}  // namespace vantrel
