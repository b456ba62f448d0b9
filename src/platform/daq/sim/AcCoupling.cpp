#include "platform/daq/sim/AcCoupling.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/daq/sim/Optics.h"

namespace daq::sim {

struct AcCoupling::Design {
  std::vector<double> taps;
  std::vector<std::complex<double>> spectrum;  // of the taps padded to kFrame, scaled by 1/kFrame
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

}  // namespace

std::shared_ptr<const AcCoupling::Design> AcCoupling::design(double rate) {
  static std::mutex mutex;
  static std::map<double, std::shared_ptr<const Design>> designs;
  const std::lock_guard<std::mutex> lock(mutex);
  auto& d = designs[rate];
  if (!d) {
    auto made = std::make_shared<Design>();
    made->taps = minimumPhaseTaps(rate);
    std::vector<double> padded(kFrame, 0.0);
    std::copy(made->taps.begin(), made->taps.end(), padded.begin());
    made->spectrum.resize(kFrame / 2 + 1);
    fftw_plan p = fftw_plan_dft_r2c_1d(kFrame, padded.data(), reinterpret_cast<fftw_complex*>(made->spectrum.data()),
                                       FFTW_ESTIMATE);
    fftw_execute(p);
    fftw_destroy_plan(p);
    for (auto& v : made->spectrum) v /= double(kFrame);
    d = std::move(made);
  }
  return d;
}

const std::vector<double>& AcCoupling::taps(double rate) { return design(rate)->taps; }

AcCoupling::AcCoupling(double rate) : design_(design(rate)) {
  static std::mutex planning;  // the planner is not thread-safe
  const std::lock_guard<std::mutex> lock(planning);
  frame_ = fftw_alloc_real(kFrame);
  work_ = fftw_alloc_real(kFrame);
  spectrum_ = reinterpret_cast<std::complex<double>*>(fftw_alloc_complex(kFrame / 2 + 1));
  forward_ = fftw_plan_dft_r2c_1d(kFrame, work_, reinterpret_cast<fftw_complex*>(spectrum_), FFTW_ESTIMATE);
  inverse_ = fftw_plan_dft_c2r_1d(kFrame, reinterpret_cast<fftw_complex*>(spectrum_), work_, FFTW_ESTIMATE);
  prime(0.0);
}

AcCoupling::~AcCoupling() {
  fftw_destroy_plan(static_cast<fftw_plan>(forward_));
  fftw_destroy_plan(static_cast<fftw_plan>(inverse_));
  fftw_free(frame_);
  fftw_free(work_);
  fftw_free(spectrum_);
}

void AcCoupling::prime(double level) { std::fill(frame_, frame_ + kFrame, level); }

void AcCoupling::process(double* x, int n) {
  constexpr int kMostPerPass = kFrame - kTaps;
  for (int done = 0; done < n; done += kMostPerPass) pass(x + done, std::min(kMostPerPass, n - done));
}

void AcCoupling::pass(double* x, int n) {
  if (n <= 0) return;
  std::memmove(frame_, frame_ + n, sizeof(double) * size_t(kFrame - n));
  std::memcpy(frame_ + (kFrame - n), x, sizeof(double) * size_t(n));
  // An out-of-place real transform leaves its input as it was: the frame itself goes in.
  fftw_execute_dft_r2c(static_cast<fftw_plan>(forward_), frame_, reinterpret_cast<fftw_complex*>(spectrum_));
  const std::complex<double>* h = design_->spectrum.data();
  for (int k = 0; k <= kFrame / 2; ++k) spectrum_[k] *= h[k];
  fftw_execute(static_cast<fftw_plan>(inverse_));
  // The circular convolution is the linear one from element kTaps - 1 on: the new samples.
  std::memcpy(x, work_ + (kFrame - n), sizeof(double) * size_t(n));
}

}  // namespace daq::sim
