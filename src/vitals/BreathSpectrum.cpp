// The breath path's front stage: the 4097-sample history of the raw infrared AC signal, its
// 4096-point spectrum with the chain's response divided out, the band of the breathing (with a
// heart-peak clarity test for anesthetized subjects), and the three series the breath detector
// searches.
#include <algorithm>
#include <cmath>
#include <span>
#include <variant>
#include <vector>

#include "monitor/Form12.h"
#include "monitor/Form13.h"
#include "monitor/Form4.h"
#include "platform/vbrt/Round.h"
#include "shell/Form1.h"
#include "state/System.h"
#include "vitals/dsp/BreathResponse.h"
#include "vitals/dsp/SpectrumPower.h"
#include "vitals/dsp/SpectrumProduct.h"

namespace vantrel {
namespace {

using W = BreathPathWork;
constexpr int32_t kN = W::kPoints;
constexpr int32_t kHalf = kN / 2;
constexpr int32_t kTopBin = 218;  // nearest bin to 16 Hz
constexpr int32_t kKernelPasses = 11;

int32_t roundBin(double x) { return int32_t(vbrt::roundHalfEven(x)); }

float magnitude(double re, double im) { return float(std::sqrt(double(float(re * re + im * im))) / 2048.0); }

// Bins 0 to 2048 of each spectrum as magnitudes, as the developer displays show them.
void magnitudes(W& w) {
  for (int32_t k = 0; k <= kHalf; ++k) {
    const auto i = size_t(k);
    w.BreathMagnitude[i] = magnitude(w.ExtraRe[i], w.ExtraIm[i]);
    w.RawMagnitude[i] = magnitude(w.BreathRe[i], w.BreathIm[i]);
    w.DistentionMagnitude[i] = magnitude(w.DistentionRe[i], w.DistentionIm[i]);
  }
}

// Bin k and its mirror 4096 - k (for bin 0 the mirror is element 4096).
void zeroBins(W::Complex& re, W::Complex& im, int32_t from, int32_t to) {
  for (int32_t k = from; k <= to; ++k) {
    re[size_t(k)] = im[size_t(k)] = 0;
    re[size_t(kN - k)] = im[size_t(kN - k)] = 0;
  }
}

// The bin from `from` to `to` (skipping `except`) with the largest magnitude, strictly greater
// than the best so far; `start` when none exceeds 0. Of equal values the lowest bin wins.
int32_t largestBin(const W::Magnitude& mag, int32_t from, int32_t to, int32_t start, int32_t except, float& best) {
  int32_t bin = start;
  best = 0;
  for (int32_t k = from; k <= to; ++k) {
    if (k == except) continue;
    if (mag[size_t(k)] > best) {
      best = mag[size_t(k)];
      bin = k;
    }
  }
  return bin;
}

// The transform of the band-pass kernel with these edges, raised to the power of the passes
// the spectra make through it: kept from an earlier call, or designed in place of the one
// used longest ago.
const W::KernelSlot& kernelFor(Form1& f, double Fc, double LPFc, double pi) {
  W& w = f.BreathWork;
  W::KernelSlot* slot = &w.Kernels[0];
  for (W::KernelSlot& k : w.Kernels) {
    if (k.designed && k.Fc == Fc && k.LPFc == LPFc && k.pi == pi) {
      k.lastUse = w.KernelUses;
      return k;
    }
    if (!k.designed || (slot->designed && k.lastUse < slot->lastUse)) slot = &k;
  }
  int32_t size = kN;
  double fc = Fc, lpfc = LPFc;
  const std::span<const double> taps = f.WindowedSincFilterKernel(size, fc, lpfc);
  std::copy_n(taps.begin(), std::min(taps.size(), slot->re.size()), slot->re.begin());
  slot->im.fill(0);
  f.FFTX1.forward(slot->re.data(), slot->im.data(), kN);
  // The taps are real (FFTX's real path leaves an exactly mirrored spectrum).
  dsp::raiseRealSeriesSpectrum(slot->re.data(), slot->im.data(), size_t(kN), kKernelPasses);
  slot->Fc = Fc;
  slot->LPFc = LPFc;
  slot->pi = pi;
  slot->lastUse = w.KernelUses;
  slot->designed = true;
  return *slot;
}

}  // namespace

void Form1::User3_RunBlock() {
  const auto* window = std::get_if<std::vector<float>>(&User3.input());
  // Only the hub's window form carries samples where this stage expects them.
  if (window == nullptr || window->size() != size_t(W::kWindowUpper + 1)) return;

  Globals& g = sys.Globals;
  W& w = BreathWork;
  const bool awake = g.AwakeMode;
  const bool hamming = sys.Form12.Check1.value() == vb::CheckBox::Checked;
  const bool windowedSinc = sys.Form4.CheckBox6.checkValue();
  const double pi = g.Pi;

  if (w.HammingPi != pi) {
    for (int32_t n = 0; n <= kN; ++n) w.Hamming[size_t(n)] = 0.54 - 0.46 * std::cos(2.0 * pi * double(n) / 4095.0);
    w.HammingPi = pi;
  }

  // 1. The history advances by one step of the oldest 257 window samples, their side data
  // beside them.
  auto advance = [](auto& history, auto sample) {
    std::copy(history.begin() + W::kStep, history.begin() + W::kHistoryNewest + 1, history.begin());
    for (int32_t s = 0; s < W::kStep; ++s) history[size_t(W::kHistoryNewest + 1 - W::kStep + s)] = sample(s);
  };
  advance(BreathHistory, [&](int32_t s) { return double((*window)[size_t(s)]); });
  advance(BreathSideDCHistory, [&](int32_t s) { return BreathAuxWindow[0][size_t(s)]; });
  advance(BreathSideRailHistory, [&](int32_t s) { return BreathAuxWindow[2][size_t(s)]; });

  // 2-4. The (windowed) history to the frequency domain; the other arrays start at zero. The
  // imaginary part must read zero for the transform to take its real path; of the extra
  // spectrum and the corrected magnitudes, the correction writes all but these bins.
  w.BreathIm.fill(0);
  for (const int32_t k : {0, 1, kHalf, kN - 1, kN}) w.ExtraRe[size_t(k)] = w.ExtraIm[size_t(k)] = 0;
  for (const int32_t k : {0, 1, kHalf}) w.BreathMagnitude[size_t(k)] = w.DistentionMagnitude[size_t(k)] = 0;
  for (int32_t n = 0; n <= kN; ++n)
    w.BreathRe[size_t(n)] = hamming ? BreathHistory[size_t(n)] * w.Hamming[size_t(n)] : BreathHistory[size_t(n)];
  FFTX1.forward(w.BreathRe.data(), w.BreathIm.data(), kN);

  // 5-6. The distention copy and the uncorrected magnitudes.
  w.DistentionRe = w.BreathRe;
  w.DistentionIm = w.BreathIm;
  for (size_t k = 0; k <= size_t(kHalf); ++k) w.RawMagnitude[k] = magnitude(w.BreathRe[k], w.BreathIm[k]);

  // 7. The chain's response, by the infrared gain code last sent and the subject's state.
  const int32_t code =
      int32_t(SentIRGainBit0 != 0) + 2 * int32_t(SentIRGainBit1 != 0) + 4 * int32_t(SentIRGainBit2 != 0);
  const dsp::BreathResponsePair pair = dsp::breathResponsePair(code);
  const float S = dsp::breathStateFactor(awake);
  if (pair.a != w.TabulatedA || pair.b != w.TabulatedB || S != w.TabulatedS) {
    dsp::tabulateBreathResponses(pair.a, pair.b, S, w.U, w.W);
    w.TabulatedA = pair.a;
    w.TabulatedB = pair.b;
    w.TabulatedS = S;
  }
  const float gain = IRGainCal[size_t(7 - code)];
  dsp::correctBreathSpectra({w.BreathRe, w.BreathIm, w.DistentionRe, w.DistentionIm, w.ExtraRe, w.ExtraIm,
                             w.RawMagnitude, w.BreathMagnitude, w.DistentionMagnitude},
                            w.U, w.W, gain);

  auto show = [&] {
    magnitudes(w);
    // Through one row each, sized once, so that the scopes' own storage is reused.
    auto shown = [](core::Matrix<float>& row, const W::Magnitude& m) -> const core::Matrix<float>& {
      std::copy(m.begin(), m.end(), row.data.begin());
      return row;
    };
    sys.Form13.CScope1.assignData(shown(w.ShownBreath, w.BreathMagnitude));
    sys.Form13.CScope2.assignData(shown(w.ShownRaw, w.RawMagnitude));
    sys.Form13.CScope3.assignData(shown(w.ShownDistention, w.DistentionMagnitude));
  };
  // 8. Spectra before filtering.
  if (g.FilterComparisonToggle) show();

  // 9. Anesthetized: the breath band ends below the heart peak, and the breathing peak must
  // stand out in it.
  int32_t X = 6;
  int32_t X0 = 6;
  // The verdict stands until the next run; an awake subject's band has no clarity test.
  if (awake) g.BreathLostRequest = false;
  if (!awake) {
    const int32_t H = roundBin(double(averagePulse) / 60.0 * 4096.0 / 300.0);
    float best = 0;
    const int32_t P = largestBin(w.RawMagnitude, roundBin(H - H * 0.25), kTopBin, 0, -1, best);
    X = std::max(roundBin(P - P * 0.25), 6);
    X0 = X;
    if (!windowedSinc) {
      zeroBins(w.DistentionRe, w.DistentionIm, X0, kHalf);
      for (int32_t k = X0; k <= kHalf; ++k) w.DistentionMagnitude[size_t(k)] = 0;
    }
    float M = 0;
    const int32_t Y = largestBin(w.BreathMagnitude, 6, X, 6, -1, M);
    int32_t C = 0;
    // A bin counts as quiet below a third of the strongest one: per-beat changes of the pulse's
    // size lay a flat floor over the band, and the strongest bin of a floor without breathing has
    // most of the rest within a third of it but not within two thirds.
    for (int32_t k = 6; k <= X; ++k)
      if (float(3.0 * double(w.BreathMagnitude[size_t(k)])) < M) ++C;
    if (float(1.5 * double(w.RawMagnitude[size_t(Y + 1)])) >= M) ++C;
    if (Y >= 7 && float(1.5 * double(w.RawMagnitude[size_t(Y - 1)])) >= M) ++C;
    // Beat-to-beat changes of the heart spread its peak's foot into the top of the band, where
    // the strongest bin of a breathless spectrum then lies: no breathing peak is told from it
    // above half the heart peak.
    if (double(C) < double(X + 6) * 2.0 / 3.0 || X < 7 || 2 * Y > P) {
      g.BreathLostRequest = true;
    } else {
      g.BreathLostRequest = false;
      float second = 0;
      const int32_t Z = largestBin(w.BreathMagnitude, 6, X, 6, Y, second);
      X = Z < Y ? Z + 4 : Y + 4;
    }
    if (!windowedSinc) {
      zeroBins(w.DistentionRe, w.DistentionIm, 0, 5);
      zeroBins(w.BreathRe, w.BreathIm, X, kHalf);
    }
  }

  // 10. Band-pass kernels from the current heart and breath rates, each applied 11 times: one
  // product with the kernel's response to the 11th power.
  if (windowedSinc) {
    const float T = float((72000.0 / 4096.0 + 10.0) / 2.0);
    const double E = 300.0 / 4096.0 * double(kTopBin) * 60.0;
    float L = 25;
    double UB = 0;
    double UD = 0;
    if (!awake) {
      UB = 300.0 / 4096.0 * double(X) * 60.0;
      UD = 300.0 / 4096.0 * double(X0) * 60.0;
    } else {
      if (averagePulse > 0) L = averagePulse / 5.0f;
      const int32_t Hh = roundBin(0.5 * double(averagePulse) / 60.0 * 4096.0 / 300.0);
      UB = UD = 300.0 / 4096.0 * double(Hh) * 60.0;
    }
    if (float(UB) < L) UB = L;
    if (float(UD) < L) UD = L;
    const double LD = std::max(double(L - T), 2.0 / 3.0 * double(BreathRate) - double(T));

    struct Design {
      double Fc, LPFc;
      W::Complex &re, &im;
    } designs[] = {
        {double(L - T) / 18000.0, (E + T) / 18000.0, w.ExtraRe, w.ExtraIm},
        {double(L - T) / 18000.0, (UB + T) / 18000.0, w.BreathRe, w.BreathIm},
        {LD / 18000.0, (UD + T) / 18000.0, w.DistentionRe, w.DistentionIm},
    };
    ++w.KernelUses;
    for (Design& d : designs) {
      const W::KernelSlot& k = kernelFor(*this, d.Fc, d.LPFc, pi);
      // Both spectra are of real series, mirrored exactly: the transform's real path and the
      // correction leave them so, and no bin is cut when the kernels filter.
      dsp::multiplyRealSeriesSpectrum(d.re.data(), d.im.data(), k.re.data(), k.im.data(), size_t(kN));
    }
  }

  // 11. Spectra after filtering.
  if (!g.FilterComparisonToggle) show();

  // 12-13. Back to the time domain, the Hamming weights undone where the samples now lie: the
  // kernels delay the series by half the spectrum, the plain band cut does not delay them.
  FFTX1.inverse(w.BreathRe.data(), w.BreathIm.data(), kN);
  FFTX1.inverse(w.DistentionRe.data(), w.DistentionIm.data(), kN);
  FFTX1.inverse(w.ExtraRe.data(), w.ExtraIm.data(), kN);
  if (hamming) {
    // Elements from..to by the weights from `shift` on.
    auto unweight = [&](size_t from, size_t to, size_t shift) {
      double* __restrict b = w.BreathRe.data();
      double* __restrict d = w.DistentionRe.data();
      double* __restrict x = w.ExtraRe.data();
      const double* __restrict weight = w.Hamming.data() + shift;
      for (size_t n = from; n <= to; ++n) {
        b[n] /= weight[n - from];
        d[n] /= weight[n - from];
        x[n] /= weight[n - from];
      }
    };
    if (!windowedSinc) {
      unweight(0, size_t(kN), 0);
    } else {
      unweight(0, size_t(kHalf) - 1, size_t(kHalf));
      unweight(size_t(kHalf), size_t(kN), 0);
    }
  }

  // 14-15. The slice ending 254 samples before the newest history sample, to the detector,
  // with the side data of the history samples it holds (the kernels delay them circularly).
  const int32_t delay = windowedSinc ? W::kKernelDelay : 0;
  for (int32_t k = 0; k <= W::kWindowUpper; ++k) {
    const auto e = size_t(W::kSliceStart + k);
    w.BreathSignal[size_t(k)] = w.BreathRe[e];
    w.WOBSignal[size_t(k)] = w.DistentionRe[e];
    w.extradisplay[size_t(k)] = w.ExtraRe[e];
    const auto sample = size_t((W::kSliceStart + k + delay) % kN);
    w.SideDC[size_t(k)] = BreathSideDCHistory[sample];
    w.SideRailFree[size_t(k)] = BreathSideRailHistory[sample];
  }
  BreathWindowReady = true;
  PeakAndValleyDetection(w.BreathSignal, w.WOBSignal, w.extradisplay);

  // 16. The breath magnitude spectrum to the developer scope behind the block.
  User3.setOutput(std::span<const float>(w.BreathMagnitude));
}

}  // namespace vantrel
