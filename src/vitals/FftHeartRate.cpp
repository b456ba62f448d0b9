// The heart rate from the spectrum of the newest 1024 infrared samples, every 256 samples: the
// most frequent spacing between harmonic peaks of three spectra (256, 512, 1024 points), or a
// single dominant peak when the harmonics give no clear answer; and the golden heart rate
// whose hold centres the heart-rate comb.
#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "monitor/Form12.h"
#include "monitor/Form16.h"
#include "monitor/Form17.h"
#include "monitor/Form3.h"
#include "platform/vbrt/NumberFormat.h"
#include "shell/Form1.h"
#include "state/System.h"
#include "vitals/dsp/HeartRateCombBands.h"

namespace vantrel {

namespace {

constexpr int32_t kLong = 1024;
// Below this a rate is never valid, and no rate at or below it is offered to the golden rate.
constexpr float kValidMinimum = 120.0f;

template <size_t S>
void hann(std::array<double, S>& w, int32_t L, double pi) {
  for (int32_t n = 0; n <= L; ++n) w[size_t(n)] = 0.5 - 0.5 * std::cos(2 * pi * n / (L - 1));
}

template <size_t S, size_t M>
void magnitudes(const std::array<double, S>& re, const std::array<double, S>& im, std::array<float, M>& out,
                double scale) {
  for (size_t k = 0; k < M; ++k) {
    const float sumSquares = float(re[k] * re[k] + im[k] * im[k]);
    out[k] = float(std::sqrt(double(sumSquares)) / scale);
  }
}

void showPeaks(instruments::Grid& grid, const dsp::HarmonicPeakTable& t, FftHeartRateState::ShownPeakGrid& shown) {
  if (grid.rows() != dsp::kHarmonicSlots || grid.cols() != 3) grid.resize(dsp::kHarmonicSlots, 3);
  auto show = [&](int32_t r, int32_t c, float v) {
    const size_t i = size_t(r) * 3 + size_t(c);
    if (v == shown.values[i] && !shown.texts[i].empty() && grid.cell(r, c) == shown.texts[i]) return;
    shown.values[i] = v;
    shown.texts[i] = vbrt::formatSingle(v);
    grid.setCell(r, c, shown.texts[i]);
  };
  for (int32_t r = 0; r < dsp::kHarmonicSlots; ++r) {
    const dsp::HarmonicPeak& p = t.peaks[size_t(r)];
    show(r, 0, p.magnitude);
    show(r, 1, p.bin);
    show(r, 2, p.spacing);
  }
}

}  // namespace

void Form1::User2_RunBlock() {
  FftHeartRateState& f = HeartRateFft;
  Globals& g = sys.Globals;
  const auto* input = std::get_if<std::vector<float>>(&User2.input());
  // The hub always hands on 1025 values.
  if (input == nullptr || input->size() != size_t(kLong + 1)) return;
  const std::vector<float>& x = *input;

  // 1, 2. Copies of the whole window and of its newest half and quarter.
  g.FFTHRValid = false;
  for (size_t i = 0; i <= kLong; ++i) f.LongReal[i] = x[i];
  for (size_t i = 0; i <= kLong / 2; ++i) f.MediumReal[i] = x[kLong / 2 + i];
  for (size_t i = 0; i <= kLong / 4; ++i) f.ShortReal[i] = x[kLong - kLong / 4 + i];

  // 3, 4. Hann windows over L - 1.
  if (f.HannPi != g.Pi) {
    f.HannPi = g.Pi;
    hann(f.HannLong, kLong, g.Pi);
    hann(f.HannMedium, kLong / 2, g.Pi);
    hann(f.HannShort, kLong / 4, g.Pi);
  }
  for (size_t i = 0; i < f.LongReal.size(); ++i) f.LongReal[i] *= f.HannLong[i];
  for (size_t i = 0; i < f.MediumReal.size(); ++i) f.MediumReal[i] *= f.HannMedium[i];
  for (size_t i = 0; i < f.ShortReal.size(); ++i) f.ShortReal[i] *= f.HannShort[i];
  std::copy(f.LongReal.begin(), f.LongReal.end(), f.WindowedLong.begin());
  sys.Form17.CScope1.setData(f.WindowedLong);

  // 5, 6. Spectra, each bin's sum of squares rounded to single before the root.
  f.LongImag.fill(0);
  f.MediumImag.fill(0);
  f.ShortImag.fill(0);
  FFTX1.forward(f.LongReal.data(), f.LongImag.data(), kLong);
  FFTX1.forward(f.MediumReal.data(), f.MediumImag.data(), kLong / 2);
  FFTX1.forward(f.ShortReal.data(), f.ShortImag.data(), kLong / 4);
  magnitudes(f.LongReal, f.LongImag, f.LongMagnitude, 512.0);
  magnitudes(f.MediumReal, f.MediumImag, f.MediumMagnitude, 256.0);
  magnitudes(f.ShortReal, f.ShortImag, f.ShortMagnitude, 128.0);

  // 7. Three passes, short to long, each on the long grid; their peaks share one table.
  f.HarmonicPeaks.clear();
  struct Pass {
    int32_t step;
    const float* spectrum;
    instruments::CScope& scope;
    instruments::Grid& grid;
    int32_t shown;  // its grid's entry in ShownPeaks
  };
  const Pass passes[3] = {{4, f.ShortMagnitude.data(), sys.Form16.CScope3, sys.Form16.Grid3, 0},
                          {2, f.MediumMagnitude.data(), sys.Form16.CScope2, sys.Form16.Grid2, 1},
                          {1, f.LongMagnitude.data(), sys.Form16.CScope1, sys.Form16.Grid1, 2}};
  for (const Pass& p : passes) {
    f.CombinedSpectrum.fill(0);
    for (int32_t k = 0; k <= kLong / 2; k += p.step) f.CombinedSpectrum[size_t(k)] = p.spectrum[k / p.step];
    f.PassDisplay.data.assign(f.PassDisplay.data.size(), 0.0f);
    float* line = f.PassDisplay.row(1);
    float* marks = f.PassDisplay.row(2);
    dsp::scanHarmonicPeaks(f.CombinedSpectrum, p.step, f.HarmonicPeaks, {line, dsp::kCombinedBins},
                           {marks, dsp::kCombinedBins});
    for (int32_t k = 0; k <= kLong / 2 - 2; ++k) f.PassDisplay(0, k) = float(f.CombinedSpectrum[size_t(k)]);
    p.scope.assignData(f.PassDisplay);
    showPeaks(p.grid, f.HarmonicPeaks, f.ShownPeaks[size_t(p.shown)]);
    if (p.step == 1) showPeaks(sys.Form3.Grid1, f.HarmonicPeaks, f.ShownPeaks[3]);
  }

  FftHeartRateDecision();
}

void Form1::FftHeartRateDecision() {
  FftHeartRateState& f = HeartRateFft;
  Globals& g = sys.Globals;
  // 8. The harmonic vote.
  const int32_t peaks = f.HarmonicPeaks.count;
  if (peaks >= 3 && peaks < dsp::kMaxHarmonicPeaks) {
    dsp::collectSpacingPairs(f.HarmonicPeaks, f.SpacingPairs);
    SortX1.setOrder(outside::SortX::kDescending);
    SortX1.sort(f.SpacingPairs.data(), dsp::kSpacingPairSlots - 1);
    f.Vote = dsp::voteSpacing(f.SpacingPairs);

    if (g.AwakeMode) {
      ResetMotionFilter();
      if (g.GoldenHRHoldCount > 0) g.GoldenHRHoldCount -= kLong / 4;
      if (g.GoldenHRHoldCount < 0) g.GoldenHRHoldCount = 0;
      if (g.GoldenHRHoldCount == 0) g.GoldenHRHeld = false;
      sys.Form12.Text3.setText(std::to_string(g.GoldenHRHoldCount));
    }
    sys.Form12.Text1.setText(std::to_string(f.Vote.W));

    if (dsp::spacingVoteAccepted(f.Vote)) {
      f.FFTHRHz = dsp::binsToHz(f.Vote.W);
      g.FFTHRValid = true;
      BeatWindowLength = float(300.0f / f.FFTHRHz * 1.2);
      FFTHR = f.FFTHRHz * 60.0f;
    }
    if (FFTHR < kValidMinimum) g.FFTHRValid = false;

    // Nothing in an anesthetized measurement counts a hold down: a valid rate that has left
    // the comb's band around the held rate ends the hold, or the comb would filter the pulse
    // out.
    if (g.GoldenHRHeld && g.FFTHRValid) {
      const dsp::CombBands held = dsp::combBands({true, g.HeldGoldenHR, g.GoldenHRHoldCount, g.GoldenHRHoldReload, 0, false});
      if (std::fabs(FFTHR - g.HeldGoldenHR) > held.D) {
        g.GoldenHRHeld = false;
        g.GoldenHRHoldCount = 0;
      }
    }

    float offered = f.FFTHRHz * 60.0f;
    if (offered > kValidMinimum) CheckForGoldenHR(offered);
  }

  // 9. The dominant-peak fallback, on the long pass's spectrum; never a valid rate.
  if (peaks < 3 || peaks == dsp::kMaxHarmonicPeaks || !g.FFTHRValid) {
    const dsp::DominantPeak d = dsp::dominantPeak(f.CombinedSpectrum);
    if (d.accepted) {
      f.FFTHRHz = dsp::binsToHz(d.B);
      g.FFTHRValid = false;
      BeatWindowLength = float(300.0f / f.FFTHRHz * 1.2);
      FFTHR = f.FFTHRHz * 60.0f;
    }
  }

  // 10.
  sys.Form12.Text2.setText(g.FFTHRValid ? "True" : "False");
}

void Form1::CheckForGoldenHR(float& GoldenFc) {
  Globals& g = sys.Globals;
  auto& history = g.GoldenHRHistory;
  int32_t n = 0;
  float sum = 0;
  for (float v : history) {
    if (v > 0) {
      ++n;
      sum += v;
    }
  }
  g.GoldenHR = n > 0 ? sum / float(n) : 0.0f;
  sys.Form12.Text4.setText(vbrt::formatSingle(g.GoldenHR));

  for (size_t i = 0; i + 1 < history.size(); ++i) history[i] = history[i + 1];
  if (n >= 2) {
    const float threshold = g.GoldenHR - g.GoldenHR * 0.25f;
    if (GoldenFc >= threshold) {
      if (GoldenFc > 300 && g.BeatSpO2Valid && g.FFTHRValid) {
        g.GoldenHRHeld = true;
        g.GoldenHRHoldCount = g.GoldenHRHoldReload;
        g.HeldGoldenHR = GoldenFc;
        BeatWindowLength = float(300.0f / (GoldenFc / 60.0f) * 1.2);
      }
      history[9] = GoldenFc;
    } else {
      history[9] = 0;  // below three quarters of the mean: a gap
    }
  } else {
    history[9] = GoldenFc;
  }
  g.BeatSpO2Valid = false;
}

void Form1::ResetMotionFilter() {
  Globals& g = sys.Globals;
  if (pulse_amp < 40 || RedDCMean > 4.5 || IRDCMean > 4.5 || RedDCMean < 0.001 || IRDCMean < 0.001)
    g.GoldenHRHoldCount = 0;
}

}  // namespace vantrel
