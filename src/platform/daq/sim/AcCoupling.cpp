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

std::mutex& planning() {
  static std::mutex m;  // the planner is not thread-safe
  return m;
}

// Spectra split re/im, one per piece, each `stride` doubles on (a multiple of 8 covering the
// bins rounded up to a pair, the extra bin 0), so every one starts as aligned as the first.
struct Spectra {
  int length = 0, pieces = 0, bins = 0, pairedBins = 0, stride = 0;
  std::vector<double> re, im;
};

Spectra shape(int length, int pieces) {
  Spectra s;
  s.length = length;
  s.pieces = pieces;
  s.bins = length + 1;  // of a 2 * length transform
  s.pairedBins = (s.bins + 1) / 2 * 2;
  s.stride = (s.pairedBins + 7) / 8 * 8;
  return s;
}

// Pieces 1..pieces of `length` taps each (taps p * length on), padded to twice their length,
// scaled by the inverse transform's 1 / (2 length).
Spectra pieceSpectra(const std::vector<double>& taps, int length, int pieces) {
  Spectra s = shape(length, pieces);
  s.re.assign(size_t(pieces * s.stride), 0.0);
  s.im.assign(size_t(pieces * s.stride), 0.0);
  double* padded = fftw_alloc_real(size_t(2 * length));
  fftw_complex* spectrum = fftw_alloc_complex(size_t(s.bins));
  {
    const std::lock_guard<std::mutex> plan(planning());
    fftw_plan p = fftw_plan_dft_r2c_1d(2 * length, padded, spectrum, FFTW_ESTIMATE);
    for (int piece = 0; piece < pieces; ++piece) {
      std::fill(padded, padded + 2 * length, 0.0);
      std::copy_n(taps.begin() + (piece + 1) * length, length, padded);
      fftw_execute(p);
      for (int k = 0; k < s.bins; ++k) {
        s.re[size_t(piece * s.stride + k)] = spectrum[k][0] / double(2 * length);
        s.im[size_t(piece * s.stride + k)] = spectrum[k][1] / double(2 * length);
      }
    }
    fftw_destroy_plan(p);
  }
  fftw_free(padded);
  fftw_free(spectrum);
  return s;
}

}  // namespace

struct AcCoupling::Design {
  std::vector<double> taps;
  std::vector<double> head;  // the first kHead taps, last first
  Spectra near, far;         // pieces of kHead taps up to kSplit, of kSplit taps from there
};

// One uniformly partitioned part of the filter: its pieces' share of the next `length` outputs
// is worked out once the latest `length` inputs are in, over a line of the spectra of the latest
// input windows (each the previous and the current `length` inputs).
class AcCoupling::Stage {
 public:
  explicit Stage(const Spectra& pieces) : h_(pieces), n_(pieces.length) {
    const int line = h_.pieces * h_.stride;
    const size_t size = size_t(2 * n_ + 2 * line + 2 * h_.stride + 2 * n_);
    memory_ = fftw_alloc_real(size);
    std::fill(memory_, memory_ + size, 0.0);  // the bins past the last stay 0
    window_ = memory_;
    lineRe_ = window_ + 2 * n_;
    lineIm_ = lineRe_ + line;
    spectrum_ = lineIm_ + line;  // interleaved re/im
    share_ = spectrum_ + 2 * h_.stride;
    const std::lock_guard<std::mutex> lock(planning());
    auto* spectrum = reinterpret_cast<fftw_complex*>(spectrum_);
    forward_ = fftw_plan_dft_r2c_1d(2 * n_, window_, spectrum, FFTW_ESTIMATE);
    inverse_ = fftw_plan_dft_c2r_1d(2 * n_, spectrum, share_, FFTW_ESTIMATE);
  }
  ~Stage() {
    fftw_destroy_plan(forward_);
    fftw_destroy_plan(inverse_);
    fftw_free(memory_);
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  void prime(double level) {
    std::fill(window_, window_ + 2 * n_, level);
    for (int slot = 0; slot < h_.pieces; ++slot) addToLine(slot);
    newest_ = 0;
    filled_ = 0;
    sumPieces();
  }
  void put(double x) { window_[n_ + filled_] = x; }
  // The latest `length` inputs, the one put last at the end.
  const double* recent() const { return window_ + filled_ + 1; }
  // The pieces' share of the output for the input put last (the circular convolution's exact
  // upper half).
  double share() const { return share_[n_ + filled_]; }
  void next() {
    if (++filled_ < n_) return;
    newest_ = newest_ + 1 == h_.pieces ? 0 : newest_ + 1;
    addToLine(newest_);
    std::copy_n(window_ + n_, n_, window_);
    filled_ = 0;
    sumPieces();
  }

 private:
  void addToLine(int slot) {
    fftw_execute(forward_);
    double* re = lineRe_ + slot * h_.stride;
    double* im = lineIm_ + slot * h_.stride;
    for (int k = 0; k < h_.bins; ++k) {
      re[k] = spectrum_[2 * k];
      im[k] = spectrum_[2 * k + 1];
    }
  }
  // Piece p (from 0) meets the window p partitions older than the newest.
  void sumPieces() {
    int slots[kTaps / kHead];
    for (int p = 0, slot = newest_; p < h_.pieces; ++p, slot = slot == 0 ? h_.pieces - 1 : slot - 1)
      slots[p] = slot * h_.stride;
    const double* hr = h_.re.data();
    const double* hi = h_.im.data();
    for (int k = 0; k < h_.pairedBins; k += 2) {
      Pair re{}, im{};
      for (int p = 0; p < h_.pieces; ++p) {
        const Pair a = load(hr + p * h_.stride + k), b = load(hi + p * h_.stride + k);
        const Pair c = load(lineRe_ + slots[p] + k), d = load(lineIm_ + slots[p] + k);
        re += a * c - b * d;
        im += a * d + b * c;
      }
      const Pair even = {re[0], im[0]}, odd = {re[1], im[1]};
      std::memcpy(spectrum_ + 2 * k, &even, sizeof even);
      std::memcpy(spectrum_ + 2 * k + 2, &odd, sizeof odd);
    }
    fftw_execute(inverse_);
  }

  const Spectra& h_;
  const int n_;
  double* memory_ = nullptr;  // one allocation for the arrays below
  double* window_ = nullptr;  // the previous and the current `length` inputs
  double* lineRe_ = nullptr;  // one spectrum a piece
  double* lineIm_ = nullptr;
  double* spectrum_ = nullptr;  // transform output and input, `stride` bins
  double* share_ = nullptr;
  int newest_ = 0;  // slot of the newest spectrum on the line
  int filled_ = 0;  // inputs of the current partition so far
  fftw_plan forward_ = nullptr, inverse_ = nullptr;
};

std::shared_ptr<const AcCoupling::Design> AcCoupling::design(double rate) {
  static std::mutex mutex;
  static std::map<double, std::shared_ptr<const Design>> designs;
  const std::lock_guard<std::mutex> lock(mutex);
  auto& d = designs[rate];
  if (!d) {
    static_assert(kHead % 8 == 0 && kSplit % kHead == 0 && kTaps % kSplit == 0);
    auto made = std::make_shared<Design>();
    made->taps = minimumPhaseTaps(rate);
    made->head.assign(made->taps.rend() - kHead, made->taps.rend());
    made->near = pieceSpectra(made->taps, kHead, kSplit / kHead - 1);
    made->far = pieceSpectra(made->taps, kSplit, kTaps / kSplit - 1);
    d = std::move(made);
  }
  return d;
}

const std::vector<double>& AcCoupling::taps(double rate) { return design(rate)->taps; }

AcCoupling::AcCoupling(double rate)
    : design_(design(rate)), near_(std::make_unique<Stage>(design_->near)), far_(std::make_unique<Stage>(design_->far)) {
  prime(0.0);
}

AcCoupling::~AcCoupling() = default;

void AcCoupling::prime(double level) {
  near_->prime(level);
  far_->prime(level);
}

void AcCoupling::process(double* x, int n) {
  const double* head = design_->head.data();
  for (int i = 0; i < n; ++i) {
    near_->put(x[i]);
    far_->put(x[i]);
    x[i] = dotProduct(head, near_->recent(), kHead) + near_->share() + far_->share();
    near_->next();
    far_->next();
  }
}

}  // namespace daq::sim
