#pragma once
// The system's small vocabularies: signal error codes and what each leaves valid, the attached
// sensor, gain codes and transimpedance steps, the wait-counter reloads, and the two-valued
// arguments of the light control.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel {

// Flags are bool in code; these give the 16-bit value (-1 / 0) where a file, a table or
// arithmetic shows the number.
constexpr int16_t flagValue(bool flag) { return flag ? int16_t(-1) : int16_t(0); }
constexpr bool flagFromValue(double value) { return value != 0; }

// Acquisition pacing: one block is 217 samples per channel at 300 samples per second.
inline constexpr int32_t kSamplesPerSecond = 300;
inline constexpr int32_t kSamplesPerBlock = 217;

// Wait-counter reloads, in samples (multiples of one block).
inline constexpr int16_t kWaitAfterDriveChange = 434;  // LED drive or DC goal change
inline constexpr int16_t kWaitAfterTransStep = 868;    // transimpedance step of the gain stage, restart
inline constexpr int16_t kWaitAfterGainStep = 1302;    // gain-code step, LED-stage transimpedance step, subject switch

// The signal error code of a beat window (`bad_pulse` carries it as a 32-bit integer).
enum class SignalErrorCode : int32_t {
  NoError = 0,
  UnstablePulse = 1,
  LostPulse = 2,
  LostBreathRate = 3,
  LostSpO2 = 4,
  UnstablePulseLostSpO2 = 5,
  LostSignal = 6,
  LostBreathRateLostSpO2 = 7,
  BreathingArtifact = 8,
  SignalOptimization = 9,
};

inline constexpr int32_t kHighestSignalErrorCode = 9;

// "1-Unstable Pulse" ... "9-Signal Optimization"; empty for 0 and for any code outside 1 to 9.
constexpr std::string_view signalErrorText(int32_t code) {
  constexpr std::array<std::string_view, 10> texts{
      "",
      "1-Unstable Pulse",
      "2-Lost Pulse",
      "3-Lost Breath Rate",
      "4-Lost SpO2",
      "5-Unstable Pulse & Lost SpO2",
      "6-Lost Signal",
      "7-Lost Breath Rate & Lost SpO2",
      "8-Breathing Artifact",
      "9-Signal Optimization",
  };
  return code >= 0 && code <= kHighestSignalErrorCode ? texts[size_t(code)] : std::string_view{};
}

// Which results a code leaves valid. Alarms, history flags, quick averaging and the auto cycle
// all use these sets; a code outside 0 to 9 leaves nothing valid.
constexpr bool heartRateValid(int32_t code) {
  return code == 0 || code == 1 || code == 3 || code == 4 || code == 5 || code == 7;
}
constexpr bool pulseDistentionValid(int32_t code) { return heartRateValid(code); }
constexpr bool spo2Valid(int32_t code) { return code >= 0 && code <= 3; }
constexpr bool breathRateValid(int32_t code) { return code == 0 || code == 1 || code == 4 || code == 5; }
constexpr bool breathDistentionValid(int32_t code) { return breathRateValid(code); }

// The attached sensor. The MRI clips count as thigh or foot sensors.
enum class SensorType { SmallCollar, SmallThroat, Thigh, Paw, RatCollar, RatThroat, Foot };

// One-hot flags naming the attached sensor; all false until the operator first chooses one.
struct SensorTypeFlags {
  bool SmallCollarSensor = false;
  bool SmallThroatSensor = false;
  bool ThighSensor = false;
  bool PawSensor = false;
  bool RatCollarSensor = false;
  bool RatThroatSensor = false;
  bool FootSensor = false;

  // What a sensor button does: all seven false, then its own true.
  void choose(SensorType type);
  bool is(SensorType type) const;
  // The sensor whose flag is set, the first in declaration order should several be.
  std::optional<SensorType> attached() const;
  bool operator==(const SensorTypeFlags&) const = default;

};

namespace detail {
template <class Flags>
auto& sensorFlag(Flags& f, SensorType type) {
  switch (type) {
    case SensorType::SmallCollar: return f.SmallCollarSensor;
    case SensorType::SmallThroat: return f.SmallThroatSensor;
    case SensorType::Thigh: return f.ThighSensor;
    case SensorType::Paw: return f.PawSensor;
    case SensorType::RatCollar: return f.RatCollarSensor;
    case SensorType::RatThroat: return f.RatThroatSensor;
    case SensorType::Foot: break;
  }
  return f.FootSensor;
}
}  // namespace detail

inline void SensorTypeFlags::choose(SensorType type) {
  *this = SensorTypeFlags{};
  detail::sensorFlag(*this, type) = true;
}
inline bool SensorTypeFlags::is(SensorType type) const { return detail::sensorFlag(*this, type); }
inline std::optional<SensorType> SensorTypeFlags::attached() const {
  for (SensorType t : {SensorType::SmallCollar, SensorType::SmallThroat, SensorType::Thigh, SensorType::Paw,
                       SensorType::RatCollar, SensorType::RatThroat, SensorType::Foot})
    if (is(t)) return t;
  return std::nullopt;
}

// Amplifier gain codes: three bits per channel, code 7 the lowest gain, code 0 the highest.
// Red bits are held by CToggleSwitch1, 2, 9 of the engine window; infrared by 3, 4, 10.
inline constexpr int16_t kLowestGainCode = 7;
inline constexpr int16_t kHighestGainCode = 0;
constexpr int16_t gainCode(bool bit0, bool bit1, bool bit2) {
  return int16_t((bit0 ? 1 : 0) + (bit1 ? 2 : 0) + (bit2 ? 4 : 0));
}
// Index into RedGainCal / IRGainCal (and the calibration rows) for a gain code.
constexpr int gainCalIndex(int16_t code) { return kLowestGainCode - code; }

// Transimpedance steps 1 to 5: steps 1 to 4 each close one switch of the engine window
// (CToggleSwitch8, 7, 6, 5), step 5 none.
inline constexpr int16_t kFirstTransStep = 1;
inline constexpr int16_t kLastTransStep = 5;
// The engine-window switch number that selects a step, or 0 for step 5 and out-of-range steps.
constexpr int transimpedanceSwitch(int16_t step) { return step >= 1 && step <= 4 ? 9 - step : 0; }
// The step the four switches select; with several closed, the lowest step wins.
constexpr int16_t transimpedanceStep(bool sw8, bool sw7, bool sw6, bool sw5) {
  return sw8 ? 1 : sw7 ? 2 : sw6 ? 3 : sw5 ? 4 : 5;
}

// The two-valued arguments of the LED and gain helpers (16-bit flags in their original form:
// Red and Up are true, -1).
enum class LedColor : int16_t { Infrared = 0, Red = -1 };
enum class Direction : int16_t { Down = 0, Up = -1 };

}  // namespace vantrel
