/*
 * Replays two serial protocols edge by edge, so the outcome depends on the order of line changes
 * and not on their spacing. Register bits shift in while the latch is low and are decoded as it
 * rises. The converter needs its count between convert start and the first clock pulse.
 */
#include "platform/daq/sim/FrontEnd.h"

#include <bit>

namespace daq::sim {

FrontEndSettings FrontEndSettings::fromWord(uint16_t w) {
  auto entry = [w](int j) { return uint8_t((w >> (16 - j)) & 1u); };
  FrontEndSettings s;
  // The first entry of a code is its lowest bit: word 0x8000 has only entry 1 set and gives
  // redCode 1.
  s.redCode = uint8_t(entry(1) | entry(2) << 1 | entry(3) << 2);
  s.irCode = uint8_t(entry(4) | entry(5) << 1 | entry(6) << 2);
  s.stepMask = uint8_t(entry(7) | entry(8) << 1 | entry(9) << 2 | entry(10) << 3);
  s.largeAnimalFilter = entry(11) != 0;
  return s;
}

int FrontEndSettings::step() const {
  if (stepMask == 0) return 5;
  if (std::popcount(unsigned(stepMask)) != 1) return 0;
  return std::countr_zero(unsigned(stepMask)) + 1;
}

void ControlRegister::setClock(bool level) {
  if (level && !clock_ && !latch_) {
    shift_ = uint16_t((shift_ << 1) | (data_ ? 1u : 0u));
    ++clocks_;
  }
  clock_ = level;
}

std::optional<DecodedWord> ControlRegister::setLatch(bool level, core::Nanos at) {
  const bool rising = level && !latch_;
  // Only the count restarts; shift_ keeps its bits, so a word sent with fewer than 16 clocks still
  // contains older ones.
  if (!level && latch_) clocks_ = 0;
  latch_ = level;
  if (!rising) return std::nullopt;
  DecodedWord d;
  d.at = at;
  d.word = shift_;
  d.clocks = clocks_;
  d.accepted = (shift_ & kFixedBitsMask) == kFixedBitsMask;
  d.settings = FrontEndSettings::fromWord(shift_);
  return d;
}

bool TemperatureConverter::setConvertStart(bool level) {
  const bool rising = level && !convertStart_;
  convertStart_ = level;
  if (rising) {
    pulses_ = 0;
    data_ = false;
  }
  return rising;
}

void TemperatureConverter::sample(int32_t count) { count_ = count & 0x0FFF; }

void TemperatureConverter::setClock(bool level) {
  if (level && !clock_) {
    ++pulses_;
    // Pulse 5 picks bit 11 and pulse 16 bit 0.
    data_ = pulses_ >= 5 && pulses_ <= 16 && ((count_ >> (16 - pulses_)) & 1) != 0;
  }
  clock_ = level;
}

}  // namespace daq::sim
