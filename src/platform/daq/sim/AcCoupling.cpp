#include "platform/daq/sim/AcCoupling.h"

#include <fftw3.h>

#include <algorithm>
#include <complex>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/daq/sim/Optics.h"

namespace daq::sim {

struct AcCoupling::Design {
  std::vector<double> taps;
  std::vector<double> head;  // the first kPartition taps, last first
  // Spectra of the later pieces (piece p at (p - 1) * kBins), each padded to kTransform and
  // scaled by 1/kTransform, split re/im.
  std::vector<double> pieceRe, pieceIm;
};

namespace {

constexpr double kPi = 3.141592653589793;
// The design grid: fine enough that the cepstrum of a magnitude with zeros on the unit circle
// hardly folds over.
constexpr int kGrid = 1 << 17;

// Minimum-phase taps of the response's magnitude by the folded real cepstrum.
std::vector<double> minimumPhaseTaps(double rate) {
  std::vector<std::complex<double>> a(kGrid);
  auto* data = reinterpret_cast<fftw_complex*>(a.data());
  fftw_plan fwd = fftw_plan_dft_1d(kGrid, data, data, FFTW_FORWARD, FFTW_ESTIMATE);
  fftw_plan back = fftw_plan_dft_1d(kGrid, data, data, FFTW_BACKWARD, FFTW_ESTIMATE);
  for (int k = 0; k < kGrid; ++k) {
    const double f = double(k <= kGrid / 2 ? k : k - kGrid) * rate / kGrid;
    a[size_t(k)] = std::log(std::max(std::abs(acCouplingResponse(f)), 1e-12));
  }
  fftw_execute(back);
  for (auto& v : a) v /= double(kGrid);
  for (int n = 1; n < kGrid / 2; ++n) a[size_t(n)] *= 2.0;
  for (int n = kGrid / 2 + 1; n < kGrid; ++n) a[size_t(n)] = 0.0;
  fftw_execute(fwd);
  for (auto& v : a) v = std::exp(v);
  fftw_execute(back);
  fftw_destroy_plan(fwd);
  fftw_destroy_plan(back);

  std::vector<double> h(AcCoupling::kTaps);
  double sum = 0.0;
  for (size_t n = 0; n < h.size(); ++n) sum += h[n] = a[n].real() / kGrid;
  // The cut-off tail leaves a trace of DC gain; a Hann-shaped correction over the whole length
  // takes it out without touching the pass band.
  std::vector<double> w(h.size());
  double wsum = 0.0;
  for (size_t n = 0; n < w.size(); ++n) wsum += w[n] = 0.5 - 0.5 * std::cos(2.0 * kPi * (double(n) + 0.5) / double(w.size()));
  for (size_t n = 0; n < h.size(); ++n) h[n] -= sum * w[n] / wsum;
  return h;
}

// Four running sums: the compiler may not reorder one, but it pairs these into vector lanes.
double dotProduct(const double* a, const double* b, int n) {
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    s0 += a[i] * b[i];
    s1 += a[i + 1] * b[i + 1];
    s2 += a[i + 2] * b[i + 2];
    s3 += a[i + 3] * b[i + 3];
  }
  for (; i < n; ++i) s0 += a[i] * b[i];
  return (s0 + s1) + (s2 + s3);
}

fftw_plan forwardPlan(double* in, double* re, double* im) {
  fftw_iodim dim{AcCoupling::kTransform, 1, 1};
  return fftw_plan_guru_split_dft_r2c(1, &dim, 0, nullptr, in, re, im, FFTW_ESTIMATE);
}

fftw_plan inversePlan(double* re, double* im, double* out) {
  fftw_iodim dim{AcCoupling::kTransform, 1, 1};
  return fftw_plan_guru_split_dft_c2r(1, &dim, 0, nullptr, re, im, out, FFTW_ESTIMATE);
}

std::mutex& planning() {
  static std::mutex m;  // the planner is not thread-safe
  return m;
}

}  // namespace

std::shared_ptr<const AcCoupling::Design> AcCoupling::design(double rate) {
  static std::mutex mutex;
  static std::map<double, std::shared_ptr<const Design>> designs;
  const std::lock_guard<std::mutex> lock(mutex);
  auto& d = designs[rate];
  if (!d) {
    auto made = std::make_shared<Design>();
    made->taps = minimumPhaseTaps(rate);
    made->head.assign(made->taps.rend() - kPartition, made->taps.rend());
    made->pieceRe.assign(size_t(kPieces - 1) * kBins, 0.0);
    made->pieceIm.assign(size_t(kPieces - 1) * kBins, 0.0);
    double* padded = fftw_alloc_real(kTransform);
    double* re = fftw_alloc_real(kBins);
    double* im = fftw_alloc_real(kBins);
    {
      const std::lock_guard<std::mutex> plan(planning());
      fftw_plan p = forwardPlan(padded, re, im);
      for (int piece = 1; piece < kPieces; ++piece) {
        std::fill(padded, padded + kTransform, 0.0);
        std::copy_n(made->taps.begin() + piece * kPartition, kPartition, padded);
        fftw_execute_split_dft_r2c(p, padded, re, im);
        for (int k = 0; k < kBins; ++k) {
          made->pieceRe[size_t((piece - 1) * kBins + k)] = re[k] / double(kTransform);
          made->pieceIm[size_t((piece - 1) * kBins + k)] = im[k] / double(kTransform);
        }
      }
      fftw_destroy_plan(p);
    }
    fftw_free(padded);
    fftw_free(re);
    fftw_free(im);
    d = std::move(made);
  }
  return d;
}

const std::vector<double>& AcCoupling::taps(double rate) { return design(rate)->taps; }

AcCoupling::AcCoupling(double rate) : design_(design(rate)) {
  // A plan runs on other arrays only at the alignment it was made for: every array and slot
  // starts on a multiple of kStride.
  constexpr int kLine = (kPieces - 1) * kStride;
  memory_ = fftw_alloc_real(size_t(2 * kPartition + 2 * kLine + 2 * kStride + kTransform));
  input_ = memory_;
  lineRe_ = input_ + 2 * kPartition;
  lineIm_ = lineRe_ + kLine;
  sumRe_ = lineIm_ + kLine;
  sumIm_ = sumRe_ + kStride;
  later_ = sumIm_ + kStride;
  const std::lock_guard<std::mutex> lock(planning());
  forward_ = forwardPlan(input_, lineRe_, lineIm_);
  inverse_ = inversePlan(sumRe_, sumIm_, later_);
  prime(0.0);
}

AcCoupling::~AcCoupling() {
  fftw_destroy_plan(static_cast<fftw_plan>(forward_));
  fftw_destroy_plan(static_cast<fftw_plan>(inverse_));
  fftw_free(memory_);
}

void AcCoupling::prime(double level) {
  std::fill(input_, input_ + 2 * kPartition, level);
  fftw_execute_split_dft_r2c(static_cast<fftw_plan>(forward_), input_, lineRe_, lineIm_);
  for (int slot = 1; slot < kPieces - 1; ++slot) {
    std::copy_n(lineRe_, kBins, lineRe_ + slot * kStride);
    std::copy_n(lineIm_, kBins, lineIm_ + slot * kStride);
  }
  newest_ = 0;
  filled_ = 0;
  completePartition();
}

void AcCoupling::completePartition() {
  if (filled_ == kPartition) {
    newest_ = newest_ + 1 == kPieces - 1 ? 0 : newest_ + 1;
    fftw_execute_split_dft_r2c(static_cast<fftw_plan>(forward_), input_, lineRe_ + newest_ * kStride,
                               lineIm_ + newest_ * kStride);
    std::copy_n(input_ + kPartition, kPartition, input_);
    filled_ = 0;
  }
  // Piece p meets the window p - 1 partitions older than the newest.
  std::fill(sumRe_, sumRe_ + kBins, 0.0);
  std::fill(sumIm_, sumIm_ + kBins, 0.0);
  int slot = newest_;
  for (int piece = 1; piece < kPieces; ++piece) {
    const double* hr = design_->pieceRe.data() + (piece - 1) * kBins;
    const double* hi = design_->pieceIm.data() + (piece - 1) * kBins;
    const double* xr = lineRe_ + slot * kStride;
    const double* xi = lineIm_ + slot * kStride;
    for (int k = 0; k < kBins; ++k) {
      sumRe_[k] += hr[k] * xr[k] - hi[k] * xi[k];
      sumIm_[k] += hr[k] * xi[k] + hi[k] * xr[k];
    }
    slot = slot == 0 ? kPieces - 2 : slot - 1;
  }
  fftw_execute_split_dft_c2r(static_cast<fftw_plan>(inverse_), sumRe_, sumIm_, later_);
}

void AcCoupling::process(double* x, int n) {
  const double* head = design_->head.data();
  const double* later = later_ + kPartition;  // the circular convolution's exact half
  for (int i = 0; i < n; ++i) {
    input_[kPartition + filled_] = x[i];
    // The first taps meet the latest kPartition inputs, this one last.
    x[i] = dotProduct(head, input_ + filled_ + 1, kPartition) + later[filled_];
    if (++filled_ == kPartition) completePartition();
  }
}

}  // namespace daq::sim
