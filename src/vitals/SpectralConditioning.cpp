// The first stage of the signal path: each scan block joins a 1024-sample history per channel,
// is conditioned in the frequency domain (AC-coupling correction, heart-rate comb, DC
// low-pass) once a heart rate is known, and goes to the hub with its raw rows.
#include <algorithm>
#include <cmath>
#include <variant>

#include "monitor/Form12.h"
#include "monitor/Form17.h"
#include "monitor/Form4.h"
#include "shell/Form1.h"
#include "state/System.h"
#include "vitals/dsp/AcCouplingResponse.h"
#include "vitals/dsp/SpectrumProduct.h"

namespace vantrel {

namespace {

constexpr int32_t N = kConditioningPoints;
constexpr int32_t kHalf = N / 2;
// The conditioning acts once the FFT heart rate reaches this, beats per minute.
constexpr float kConditioningGate = 80.0f;
// 50 per minute: the DC channels keep their slow changes only.
constexpr double kDcLowPass = (0.5 / 150.0) * (50.0 / 60.0);
constexpr double kBinHz = 300.0 / 1024.0;
constexpr int32_t kMaxBlock = kHalf - 254;

// The DC offset of each transimpedance step, volts; index TASTATE - 1.
constexpr float kStepOffset[5] = {0.0068f, 0.012f, 0.0259f, 0.0351f, 0.0811f};

void magnitudes(const Window1025& re, const Window1025& im, std::vector<float>& out) {
  for (int32_t k = 0; k <= kHalf; ++k) {
    const float sumSquares = float(re[size_t(k)] * re[size_t(k)] + im[size_t(k)] * im[size_t(k)]);
    out[size_t(k)] = float(std::sqrt(double(sumSquares)) / 512.0);
  }
}

}  // namespace

void Form1::User5_RunBlock() {
  SpectralConditioningState& c = Conditioning;
  Globals& g = sys.Globals;
  const auto* input = std::get_if<core::Matrix<float>>(&User5.input());
  // The output offsets need a block of at most 258 samples; the scan delivers 217.
  if (input == nullptr || input->rows < 4 || input->cols <= 0 || input->cols > kMaxBlock) return;

  // 1. The block, and an output of upper channel index + 11 rows.
  c.RawBlock = *input;
  const int32_t n = c.RawBlock.cols;
  const int32_t outRows = c.RawBlock.rows + 10;
  if (c.OutputBlock.rows != outRows || c.OutputBlock.cols != n) c.OutputBlock = core::Matrix<double>(outRows, n);

  // 2. The histories roll on by one block.
  Window1025* history[4] = {&c.IRACHistory, &c.RedACHistory, &c.IRDCHistory, &c.RedDCHistory};
  for (Window1025* h : history)
    for (int32_t i = 0; i <= N - 1 - n; ++i) (*h)[size_t(i)] = (*h)[size_t(i + n)];

  // 3. The transimpedance step: when several switches are on, the highest-numbered wins.
  TASTATE = 5;
  if (CToggleSwitch5.value()) TASTATE = 4;
  if (CToggleSwitch6.value()) TASTATE = 3;
  if (CToggleSwitch7.value()) TASTATE = 2;
  if (CToggleSwitch8.value()) TASTATE = 1;
  DCOFFSET = kStepOffset[TASTATE - 1];

  // 4, 5. The DC channels with the step's offset, appended to the histories.
  for (int32_t j = 0; j < n; ++j) {
    c.RawBlock(2, j) += DCOFFSET;
    c.RawBlock(3, j) += DCOFFSET;
  }
  for (int32_t ch = 0; ch < 4; ++ch)
    for (int32_t j = 0; j < n; ++j) (*history[ch])[size_t(N - n + j)] = c.RawBlock(ch, j);

  // 6, 7. Motion looks at the newest half of the AC histories, unless a step is settling.
  for (int32_t i = 0; i <= kHalf; ++i) {
    c.IRMotionWindow[size_t(i)] = c.IRACHistory[size_t(kHalf + i)];
    c.RedMotionWindow[size_t(i)] = c.RedACHistory[size_t(kHalf + i)];
  }
  if (g.AwakeMode && transWait == 0 && RedCNTLTimer == 0 && IRCNTLTimer == 0) {
    int32_t arraysize = 512;
    SecondMotionDetection(arraysize);
  }

  // 8, 9. The series, the AC ones windowed when the developer option asks for it.
  c.IRACReal = c.IRACHistory;
  c.RedACReal = c.RedACHistory;
  c.IRDCReal = c.IRDCHistory;
  c.RedDCReal = c.RedDCHistory;
  if (c.HammingPi != g.Pi) {
    c.HammingPi = g.Pi;
    for (int32_t i = 0; i <= N; ++i) c.Hamming[size_t(i)] = 0.54 - 0.46 * std::cos(2 * g.Pi * i / 1023);
  }
  const bool hamming = sys.Form12.Check1.value() == vb::CheckBox::Checked;
  if (hamming) {
    for (int32_t i = 0; i <= N; ++i) {
      c.IRACReal[size_t(i)] *= c.Hamming[size_t(i)];
      c.RedACReal[size_t(i)] *= c.Hamming[size_t(i)];
    }
  }

  // 10. Forward transforms.
  c.IRACImag.fill(0);
  c.RedACImag.fill(0);
  c.IRDCImag.fill(0);
  c.RedDCImag.fill(0);
  FFTX1.forward(c.IRACReal.data(), c.IRACImag.data(), N);
  FFTX1.forward(c.RedACReal.data(), c.RedACImag.data(), N);
  FFTX1.forward(c.IRDCReal.data(), c.IRDCImag.data(), N);
  FFTX1.forward(c.RedDCReal.data(), c.RedDCImag.data(), N);

  // 11. Nothing is filtered before a heart rate is known.
  if (FFTHR >= kConditioningGate) {
    // 12. Before-filter display.
    if (g.FilterComparisonToggle) {
      magnitudes(c.IRACReal, c.IRACImag, c.IRACMagnitude);
      magnitudes(c.RedACReal, c.RedACImag, c.RedACMagnitude);
      magnitudes(c.IRDCReal, c.IRDCImag, c.IRDCMagnitude);
      magnitudes(c.RedDCReal, c.RedDCImag, c.RedDCMagnitude);
      sys.Form12.CScope1.setData(std::span<const float>(c.IRACMagnitude));
      sys.Form17.CScope3.setData(std::span<const float>(c.IRDCMagnitude));
    }

    // 13. The front end's AC coupling divided out, whatever the gain code.
    if (!c.CouplingResponseReady) {
      dsp::acCouplingTable(N, kBinHz, c.CouplingResponse.data());
      c.CouplingResponseReady = true;
    }
    dsp::correctAcCoupling(c.IRACReal.data(), c.IRACImag.data(), N, c.CouplingResponse.data());
    dsp::correctAcCoupling(c.RedACReal.data(), c.RedACImag.data(), N, c.CouplingResponse.data());

    // 14. The heart-rate comb, and the after-filter display.
    if (sys.Form4.CheckBox3.checkValue()) {
      HeartRateComb();
      if (!g.FilterComparisonToggle) {
        magnitudes(c.IRACReal, c.IRACImag, c.IRACMagnitude);
        magnitudes(c.RedACReal, c.RedACImag, c.RedACMagnitude);
        sys.Form12.CScope1.setData(std::span<const float>(c.IRACMagnitude));
      }
    }

    // 15, 16. The DC low-pass, a full complex product with the kernel's spectrum.
    if (!c.DcLowPassKept || c.DcLowPassPi != g.Pi) {
      int32_t filtersize = N;
      double Fc = 0;
      double LPFc = kDcLowPass;
      const std::span<const double> kernel = WindowedSincFilterKernel(filtersize, Fc, LPFc);
      std::copy(kernel.begin(), kernel.end(), c.DcLowPassReal.begin());
      c.DcLowPassImag.fill(0);
      FFTX1.forward(c.DcLowPassReal.data(), c.DcLowPassImag.data(), N);
      c.DcLowPassPi = g.Pi;
      c.DcLowPassKept = true;
    }
    c.KernelReal = c.DcLowPassReal;
    c.KernelImag = c.DcLowPassImag;
    dsp::multiplySpectrum(c.IRDCReal.data(), c.IRDCImag.data(), c.KernelReal.data(), c.KernelImag.data(),
                          c.KernelReal.size());
    dsp::multiplySpectrum(c.RedDCReal.data(), c.RedDCImag.data(), c.KernelReal.data(), c.KernelImag.data(),
                          c.KernelReal.size());
  }

  // 17, 18. Back to time, un-windowed by the weight shifted by the kernels' delay.
  FFTX1.inverse(c.IRACReal.data(), c.IRACImag.data(), N);
  FFTX1.inverse(c.RedACReal.data(), c.RedACImag.data(), N);
  FFTX1.inverse(c.IRDCReal.data(), c.IRDCImag.data(), N);
  FFTX1.inverse(c.RedDCReal.data(), c.RedDCImag.data(), N);
  if (hamming) {
    for (int32_t i = 0; i <= N; ++i) {
      const double w = c.Hamming[size_t(i < kHalf ? i + kHalf : i - kHalf)];
      c.IRACReal[size_t(i)] /= w;
      c.RedACReal[size_t(i)] /= w;
    }
  }

  // 19. Raw rows, and conditioned rows read where the filters' 512-sample delay puts history
  // samples 553 + j: 254 samples behind the raw rows.
  const int32_t d = kHalf - ((n - 1) + 255);
  const Window1025* conditioned[4] = {&c.IRACReal, &c.RedACReal, &c.IRDCReal, &c.RedDCReal};
  for (int32_t j = 0; j < n; ++j) {
    for (int32_t ch = 0; ch < 4; ++ch) {
      c.OutputBlock(ch, j) = c.RawBlock(ch, j);
      c.OutputBlock(ch + 4, j) = (*conditioned[ch])[size_t(d + j)];
    }
  }

  // 20. The conditioned infrared series turned back by half the window.
  for (int32_t i = 0; i <= N; ++i)
    c.FilteredIRDisplay[size_t(i)] = float(c.IRACReal[size_t(i <= kHalf ? i + kHalf : i - kHalf)]);
  sys.Form17.CScope2.setData(std::span<const float>(c.FilteredIRDisplay));

  // 21. The cursor readout's error banner stays for four blocks.
  if (g.CursorBannerCountdown > 0) --g.CursorBannerCountdown;
  if (g.CursorBannerCountdown <= 0) sys.Form4.Text19.setVisible(false);

  // 22. To the hub, which runs before this returns.
  User5.setOutput(c.OutputBlock);
}

}  // namespace vantrel
