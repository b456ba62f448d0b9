#include "platform/daq/sim/AcCoupling.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/daq/sim/Optics.h"

namespace daq::sim {

struct AcCoupling::Design {
  std::vector<double> taps;
  std::vector<double> head;  // the first kPartition taps, last first
  // Spectra of the later pieces (piece p at (p - 1) * kStride), each padded to kTransform and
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

// Pairs of doubles, so the sums below run two lanes at a time on any target. The compiler does
// not reorder a floating-point sum on its own.
typedef double Pair __attribute__((vector_size(16)));
inline Pair load(const double* p) {
  Pair v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Dot product over `n` values, n a multiple of 8.
double dotProduct(const double* a, const double* b, int n) {
  Pair s0{}, s1{}, s2{}, s3{};
  for (int i = 0; i < n; i += 8) {
    s0 += load(a + i) * load(b + i);
    s1 += load(a + i + 2) * load(b + i + 2);
    s2 += load(a + i + 4) * load(b + i + 4);
    s3 += load(a + i + 6) * load(b + i + 6);
  }
  const Pair s = (s0 + s1) + (s2 + s3);
  return s[0] + s[1];
}

// The bins rounded up to whole pairs; the one past the last is 0 throughout.
constexpr int kPairedBins = (AcCoupling::kBins + 1) / 2 * 2;
constexpr int kLater = AcCoupling::kPieces - 1;
static_assert(kPairedBins <= AcCoupling::kStride && AcCoupling::kPartition % 8 == 0);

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
    made->pieceRe.assign(size_t(kLater) * kStride, 0.0);
    made->pieceIm.assign(size_t(kLater) * kStride, 0.0);
    double* padded = fftw_alloc_real(kTransform);
    fftw_complex* spectrum = fftw_alloc_complex(kBins);
    {
      const std::lock_guard<std::mutex> plan(planning());
      fftw_plan p = fftw_plan_dft_r2c_1d(kTransform, padded, spectrum, FFTW_ESTIMATE);
      for (int piece = 1; piece < kPieces; ++piece) {
        std::fill(padded, padded + kTransform, 0.0);
        std::copy_n(made->taps.begin() + piece * kPartition, kPartition, padded);
        fftw_execute(p);
        for (int k = 0; k < kBins; ++k) {
          made->pieceRe[size_t((piece - 1) * kStride + k)] = spectrum[k][0] / double(kTransform);
          made->pieceIm[size_t((piece - 1) * kStride + k)] = spectrum[k][1] / double(kTransform);
        }
      }
      fftw_destroy_plan(p);
    }
    fftw_free(padded);
    fftw_free(spectrum);
    d = std::move(made);
  }
  return d;
}

const std::vector<double>& AcCoupling::taps(double rate) { return design(rate)->taps; }

AcCoupling::AcCoupling(double rate) : design_(design(rate)) {
  constexpr int kLine = kLater * kStride;
  const size_t size = size_t(2 * kPartition + 2 * kLine + 2 * kStride + kTransform);
  memory_ = fftw_alloc_real(size);
  std::fill(memory_, memory_ + size, 0.0);  // the bins past the last stay 0
  input_ = memory_;
  lineRe_ = input_ + 2 * kPartition;
  lineIm_ = lineRe_ + kLine;
  spectrum_ = lineIm_ + kLine;  // interleaved re/im, kStride bins
  later_ = spectrum_ + 2 * kStride;
  const std::lock_guard<std::mutex> lock(planning());
  auto* spectrum = reinterpret_cast<fftw_complex*>(spectrum_);
  forward_ = fftw_plan_dft_r2c_1d(kTransform, input_, spectrum, FFTW_ESTIMATE);
  inverse_ = fftw_plan_dft_c2r_1d(kTransform, spectrum, later_, FFTW_ESTIMATE);
  prime(0.0);
}

AcCoupling::~AcCoupling() {
  fftw_destroy_plan(static_cast<fftw_plan>(forward_));
  fftw_destroy_plan(static_cast<fftw_plan>(inverse_));
  fftw_free(memory_);
}

void AcCoupling::addToLine(int slot) {
  fftw_execute(static_cast<fftw_plan>(forward_));
  double* re = lineRe_ + slot * kStride;
  double* im = lineIm_ + slot * kStride;
  for (int k = 0; k < kBins; ++k) {
    re[k] = spectrum_[2 * k];
    im[k] = spectrum_[2 * k + 1];
  }
}

void AcCoupling::prime(double level) {
  std::fill(input_, input_ + 2 * kPartition, level);
  for (int slot = 0; slot < kLater; ++slot) addToLine(slot);
  newest_ = 0;
  filled_ = 0;
  completePartition();
}

void AcCoupling::completePartition() {
  if (filled_ == kPartition) {
    newest_ = newest_ + 1 == kLater ? 0 : newest_ + 1;
    addToLine(newest_);
    std::copy_n(input_ + kPartition, kPartition, input_);
    filled_ = 0;
  }
  // Piece p meets the window p - 1 partitions older than the newest.
  int slots[kLater];
  for (int p = 0, slot = newest_; p < kLater; ++p, slot = slot == 0 ? kLater - 1 : slot - 1) slots[p] = slot * kStride;
  const double* hr = design_->pieceRe.data();
  const double* hi = design_->pieceIm.data();
  for (int k = 0; k < kPairedBins; k += 2) {
    Pair re{}, im{};
    for (int p = 0; p < kLater; ++p) {
      const Pair a = load(hr + p * kStride + k), b = load(hi + p * kStride + k);
      const Pair c = load(lineRe_ + slots[p] + k), d = load(lineIm_ + slots[p] + k);
      re += a * c - b * d;
      im += a * d + b * c;
    }
    const Pair even = {re[0], im[0]}, odd = {re[1], im[1]};
    std::memcpy(spectrum_ + 2 * k, &even, sizeof even);
    std::memcpy(spectrum_ + 2 * k + 2, &odd, sizeof odd);
  }
  fftw_execute(static_cast<fftw_plan>(inverse_));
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
