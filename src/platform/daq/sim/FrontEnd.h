#pragma once
// The logic of the measurement unit's front end on the oximeter board's digital lines: the
// serial settings register (latch, clock, data) and the serial temperature converter
// (convert start, clock, data out).
#include <cstdint>
#include <optional>

#include "platform/core/EventLoop.h"

namespace daq::sim {

// The amplifier settings held by the register.
struct FrontEndSettings {
  uint8_t redCode = 0;   // 3-bit gain code, 7 = lowest gain
  uint8_t irCode = 0;
  uint8_t stepMask = 0;  // transimpedance switches, bit 0 = step 1 ... bit 3 = step 4
  bool largeAnimalFilter = false;
  bool operator==(const FrontEndSettings&) const = default;

  // The 16 register bits, entry 1 (sent first) in bit 15 and entry 16 in bit 0.
  static FrontEndSettings fromWord(uint16_t word);
  // The step a single switch selects, 5 when none is on, 0 when several are.
  int step() const;
};

// Entries 12 to 16 of a word are wired high; a word without them was garbled on the lines.
inline constexpr uint16_t kFixedBitsMask = 0x001F;

struct DecodedWord {
  core::Nanos at{};
  uint16_t word = 0;
  int32_t clocks = 0;  // rising clock edges while the latch was low
  bool accepted = false;
  FrontEndSettings settings;
};

// A 16-bit shift register: it takes the data line on each rising clock edge while the latch is
// low, and a rising latch edge presents the register to the amplifiers.
class ControlRegister {
 public:
  void setData(bool level) { data_ = level; }
  void setClock(bool level);
  // A rising edge returns the word it latched.
  std::optional<DecodedWord> setLatch(bool level, core::Nanos at);

 private:
  bool latch_ = false, clock_ = false, data_ = false;
  uint16_t shift_ = 0;
  int32_t clocks_ = 0;
};

// A 12-bit converter that samples on a rising convert start and then shifts its result out on
// the clock: the data line shows four leading zeros after clock pulses 1 to 4 and the count,
// most significant bit first, after pulses 5 to 16.
class TemperatureConverter {
 public:
  // Returns true on a rising edge: the caller then supplies the sampled count with sample().
  bool setConvertStart(bool level);
  void sample(int32_t count);
  void setClock(bool level);
  bool data() const { return data_; }
  int32_t lastCount() const { return count_; }

 private:
  bool convertStart_ = false, clock_ = false, data_ = false;
  int32_t count_ = 0;
  int32_t pulses_ = 0;
};

}  // namespace daq::sim
