#pragma once
// The checks of the alarm window's "Set": each limit's range and the order of a high and a low
// limit. The start-up reads the presets file through the same checks, so that no limit comes
// into force from the file that the window would have refused.
namespace vantrel {

struct LimitRange {
  double min, max;  // inclusive
  // Taken as its reciprocal (the rate factors): also above 0, with a reciprocal a single holds.
  bool reciprocal = false;
};

inline constexpr LimitRange kPulseDistentionRange{0, 800};
inline constexpr LimitRange kHeartRateRange{90, 900};
inline constexpr LimitRange kSpO2Range{0, 100};
inline constexpr LimitRange kBreathRateRange{25, 450};
inline constexpr LimitRange kTemperatureFRange{40, 120};
inline constexpr LimitRange kTemperatureCRange{4, 49};
inline constexpr LimitRange kRateFactorRange{0, 100, true};

bool inLimitRange(const LimitRange& range, double value);
// A high limit passes when it lies in its range and the low one is not above it; a low limit
// when it lies in its range and the high one is not below it. Equal limits pass.
bool highLimitPasses(const LimitRange& range, double high, double low);
bool lowLimitPasses(const LimitRange& range, double low, double high);

}  // namespace vantrel
