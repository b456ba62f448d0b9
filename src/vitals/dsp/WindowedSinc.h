#pragma once
// Linear-phase kernels for the frequency-domain filters: a Hamming-windowed sinc of M + 1 taps
// centred on tap M / 2, with unit gain at zero frequency, as a low-pass, a high-pass or a
// band-pass. A kernel transformed with M points and multiplied into an M-point spectrum
// delays the filtered window circularly by M / 2; tap M counts in the normalisation but lies
// outside the transform.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel::dsp {

class WindowedSincDesigner {
 public:
  // `filtersize` is M (even); buffers are sized once here.
  explicit WindowedSincDesigner(int32_t filtersize);

  int32_t filtersize() const { return m_; }

  // The kernel for the two band edges (cycles per sample): Fc = 0 a low-pass at LPFc,
  // LPFc = 0 a high-pass at Fc, both above 0 a band-pass from Fc to LPFc. Any other
  // combination (one edge below 0 and the other not 0, or both 0) gives every tap 0.
  // The taps stay valid until the next call.
  std::span<const double> kernel(double Fc, double LPFc, double pi);

  // The normalised low-pass at f, tap by tap; valid until the next call.
  std::span<const double> lowPass(double f, double pi);

 private:
  void prepare(double pi);
  struct Sinc;
  // The windowed sinc of cut-off f, not normalised, with the sum of its taps in index order:
  // kept from an earlier call or made in place of another than `keep` (a sinc the caller
  // still reads). Valid until the next call.
  const Sinc& windowedSinc(double f, double pi, const Sinc* keep = nullptr);
  double computeSinc(double f, std::vector<double>& taps);

  int32_t m_;
  double pi_ = 0;  // the value the window was made with
  std::vector<double> window_;  // 0.54 - 0.46 cos(2 pi i / M)
  std::vector<double> a_;
  // sin and cos of 2 pi f j for the steps j within one stretch of the sine recurrence.
  static constexpr int32_t kStretch = 32;
  std::array<double, kStretch> stepSin_{}, stepCos_{};

  // The last few sincs made: the callers redesign when one edge moves and the other stays,
  // and the breath path's kernels share edges, so most sincs were made a block ago.
  struct Sinc {
    double f = 0, pi = 0, sum = 0;
    bool made = false;
    std::vector<double> taps;
  };
  static constexpr size_t kSincsKept = 6;
  std::vector<Sinc> sincs_;
  size_t nextSinc_ = 0;
};

}  // namespace vantrel::dsp
