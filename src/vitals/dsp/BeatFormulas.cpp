/*
 * Arithmetic for single beats and sample blocks; whatever lasts between calls sits in the caller's
 * histories and references. closeCase classifies a closing extremum and closePeriod turns that
 * case into a period in samples, the unit periodMismatch and checkBeatRate work in. Light levels
 * pass from beatIntensities through lightQuotient to logLightRatio, with a quotient of 0 standing
 * for no result.
 */
#include "vitals/dsp/BeatFormulas.h"

#include <cmath>

namespace vantrel::dsp {

namespace {
constexpr int32_t kShortestPeriod = 20;   // 900 beats per minute
constexpr int32_t kLongestPeriod = 200;   // 90 beats per minute
// Computed mismatches lie between -9 and 0.9 for periods of 20 to 200, so 10 cannot be mistaken
// for one and fails periodTestPasses.
constexpr float kUntimed = 10.0f;
}  // namespace

float periodMismatch(int32_t peakPeriod, int32_t valleyPeriod, int32_t beatAge) {
  auto outside = [](int32_t p) { return p < kShortestPeriod || p > kLongestPeriod; };
  if (outside(peakPeriod) || outside(valleyPeriod) || beatAge >= kBeatAgeLimit) return kUntimed;
  if (peakPeriod == valleyPeriod) return 0.0f;
  // Relative to the peak period and signed: 50 against 46 gives 0.08 and passes, 50 against 45
  // gives 0.1 and fails.
  return static_cast<float>((double(peakPeriod) - double(valleyPeriod)) / double(peakPeriod));
}

bool periodTestPasses(float mismatch) { return mismatch > -0.1f && mismatch < 0.1f; }

CloseCase closeCase(int32_t i, int32_t extremum, int32_t last) {
  if (i > extremum && extremum > last) return CloseCase::SameBlock;
  if (extremum < last) return CloseCase::LaterBlock;
  if (i < extremum && extremum > last) return CloseCase::PreviousBlock;
  return CloseCase::Unchanged;
}

int32_t closePeriod(CloseCase c, int32_t extremum, int32_t last, int32_t blockLength, int32_t previous) {
  switch (c) {
    case CloseCase::SameBlock:
    case CloseCase::PreviousBlock: return extremum - last;
    // The last extremum's index belongs to the block before: last 200, extremum 30 and a block of
    // 217 give 47 samples.
    case CloseCase::LaterBlock: return blockLength + extremum - last;
    case CloseCase::Unchanged: break;
  }
  return previous;
}

// RateCheck is passed by value but holds references, so every write reaches the caller. The agreed
// flag is only ever set here, never cleared.
void checkBeatRate(int32_t period, bool lostSignal, RateCheck s) {
  if (period <= 0) return;
  s.newRate = static_cast<float>(1.0 / ((double(period) / kSampleRate) / 60.0));
  if (lostSignal) s.history.fill(0);
  auto shiftIn = [&] {
    for (size_t k = s.history.size() - 1; k > 0; --k) s.history[k] = s.history[k - 1];
    s.history[0] = s.newRate;
  };
  // An empty oldest entry means the history is still filling, so the rate is taken unchecked.
  if (s.history[4] == 0) {
    s.rate = s.newRate;
    shiftIn();
    return;
  }
  // The mean is taken before the new rate enters: five entries of 360 accept rates between 252 and
  // 468.
  s.rate = (s.history[0] + s.history[1] + s.history[2] + s.history[3] + s.history[4]) / 5.0f;
  const float low = static_cast<float>(double(s.rate) - 0.3 * double(s.rate));
  const float high = static_cast<float>(double(s.rate) + 0.3 * double(s.rate));
  if (low < s.newRate && s.newRate < high) {
    s.agreed = true;
    shiftIn();
    s.misses = 0;
    return;
  }
  s.misses = static_cast<int16_t>(s.misses + 1);
  // The sixth miss in a row adopts the new rate and leaves four entries empty, so the next four
  // rates enter unchecked.
  if (s.misses >= 6) {
    s.rate = s.newRate;
    s.history = {s.newRate, 0, 0, 0, 0};
    s.misses = 0;
  }
}

bool rateAgrees(float rate, float newRate) {
  const float low = static_cast<float>(0.7 * double(rate));
  const float high = static_cast<float>(1.3 * double(rate));
  return low < newRate && newRate < high;
}

std::optional<Intensities> beatIntensities(float peak, float valley, float peakDC, float valleyDC, float gain) {
  // Written as a negation so that a NaN gain is refused too.
  if (!(gain > 0)) return std::nullopt;
  const float dcMean = (peakDC + valleyDC) / 2.0f;
  const float acMid = (peak + valley) / 2.0f;
  Intensities in{(peak - acMid) / gain + dcMean, (valley - acMid) / gain + dcMean};
  if (!std::isfinite(in.imax) || !std::isfinite(in.imin)) return std::nullopt;
  return in;
}

float lightQuotient(const Intensities& in) {
  if (in.imax == 0 || in.imin == 0) return 0.0f;
  const float q = in.imin / in.imax;
  return std::isfinite(q) ? q : 0.0f;
}

std::optional<float> logLightRatio(float quotient) {
  if (!(quotient > 0)) return std::nullopt;
  const float r = std::log(quotient);
  if (!std::isfinite(r)) return std::nullopt;
  return r;
}

namespace {
struct Model {
  float k2, k1, k0, d, c2, c1, c0;
  // Both drives enter each wavelength; eta scales only the infrared polynomial.
  float at(float red, float ir, float eta) const {
    return k2 * red * red + k1 * red + k0 - d + eta * (c2 * ir * ir + c1 * ir + c0);
  }
};
constexpr Model kFootRed{4.1018f, 5.6067f, 657.97f, 0.5f, 2.2321f, 0.2205f, -0.790025f};
constexpr Model kFootIR{7.09f, 1.7f, 932.59f, 1.4f, 2.97f, -0.33f, -0.832848f};
constexpr Model kCollarRed{4.0596f, 5.0586f, 658.69f, 1.6f, 0.8563f, 2.2284f, -1.561259f};
constexpr Model kCollarIR{4.21f, 5.41f, 932.61f, 2.9f, 4.03f, -1.37f, -0.39f};
}  // namespace

Wavelengths ledWavelengths(WavelengthFamily family, float redDrive, float irDrive, float etaRed, float etaIR) {
  switch (family) {
    case WavelengthFamily::FootOrThigh:
      return {kFootRed.at(redDrive, irDrive, etaRed), kFootIR.at(redDrive, irDrive, etaIR)};
    case WavelengthFamily::Collar:
      return {kCollarRed.at(redDrive, irDrive, etaRed), kCollarIR.at(redDrive, irDrive, etaIR)};
    case WavelengthFamily::None: break;
  }
  return {};
}

float pushBlockMean(std::array<float, 8>& history, float sum, int32_t count) {
  for (size_t k = 0; k + 1 < history.size(); ++k) history[k] = history[k + 1];
  float mean = sum / static_cast<float>(count);
  history[7] = mean;
  // Zero marks an unfilled slot, so from an empty history seven non-zero means come back
  // unaveraged and the eighth starts the averaging.
  if (history[0] != 0) {
    float total = 0;
    for (float v : history) total += v;
    mean = total / 8.0f;
  }
  return mean;
}

}  // namespace vantrel::dsp
