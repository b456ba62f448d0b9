#pragma once
// The per-beat arithmetic of the beat path, over plain values: the period test, the five-beat
// rate check, the light intensities and log ratio of one beat, and the LED centre wavelengths
// from the drive levels (the SpO2 of a ratio of ratios is in SpO2Formula.h). No window, no
// state of the engine.
#include <array>
#include <cstdint>
#include <optional>

namespace vantrel::dsp {

// Samples per second of every channel.
inline constexpr int32_t kSampleRate = 300;
// A beat whose previous valley close lies this many samples back cannot be timed: indices are
// positions within a 217-sample block.
inline constexpr int32_t kBeatAgeLimit = 217;

// (peak period - valley period) / peak period, or 10 for a beat that cannot be a heart beat:
// a period outside 20 to 200 samples, or a beat age of 217 or more. 0 for equal periods.
float periodMismatch(int32_t peakPeriod, int32_t valleyPeriod, int32_t beatAge);
// The periods agree within 10 %, both bounds exclusive.
bool periodTestPasses(float mismatch);

// Where a closing extremum at index `extremum` lies against the last one, seen at sample `i`
// of a block of `blockLength` samples.
enum class CloseCase : int8_t {
  SameBlock,      // the period is extremum - last; mark at column extremum
  LaterBlock,     // extremum < last: the period is blockLength + extremum - last; mark at extremum
  PreviousBlock,  // i < extremum, extremum > last: the period is extremum - last; mark in the history
  Unchanged,      // extremum equal to last, or to i: the period keeps its value, no mark
};
CloseCase closeCase(int32_t i, int32_t extremum, int32_t last);
// The period for a case; `previous` for Unchanged.
int32_t closePeriod(CloseCase c, int32_t extremum, int32_t last, int32_t blockLength, int32_t previous);

// The five-beat rate check of one channel. `history` is newest first; 0 marks an empty entry.
struct RateCheck {
  float& rate;        // the reference rate (the mean of the history)
  float& newRate;     // 18000 / period
  std::array<float, 5>& history;
  int16_t& misses;    // consecutive rates out of range
  bool& agreed;       // set when a rate agrees with the mean
};
// A period of 0 or less changes nothing. While `lostSignal` is set the history restarts.
void checkBeatRate(int32_t period, bool lostSignal, RateCheck s);
// newRate strictly within 30 % of rate, the bounds rounded to single precision.
bool rateAgrees(float rate, float newRate);

// Light intensity at a beat's maximum and minimum with the AC divided by the gain in force.
struct Intensities {
  float imax = 0;
  float imin = 0;
};
// None for a gain of 0 or below, or when a result is not finite.
std::optional<Intensities> beatIntensities(float peak, float valley, float peakDC, float valleyDC, float gain);
// Imin / Imax when both are non-zero, else 0.
float lightQuotient(const Intensities& in);
// ln(quotient) when the quotient is above 0 and the logarithm finite, else none.
std::optional<float> logLightRatio(float quotient);

// Sensor families of the wavelength model.
enum class WavelengthFamily : int8_t { FootOrThigh, Collar, None };
struct Wavelengths {
  float red = 0;
  float ir = 0;
};
// W = k2 R^2 + k1 R + k0 - d + eta (c2 I^2 + c1 I + c0), R the red and I the infrared drive.
Wavelengths ledWavelengths(WavelengthFamily family, float redDrive, float irDrive, float etaRed, float etaIR);

// Pushes one block's mean (sum / count) into an 8-block history (oldest at 0) and returns the
// DC level: the block's own mean until the oldest entry is non-zero, then the 8-block mean.
float pushBlockMean(std::array<float, 8>& history, float sum, int32_t count);

}  // namespace vantrel::dsp
