#include "platform/outside/FFTX.h"

#include <fftw3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace outside {
namespace {

constexpr std::array<int32_t, 4> kSizes{256, 512, 1024, 4096};

struct FreeBuffer {
  void operator()(double* p) const { fftw_free(p); }
};
struct DestroyPlan {
  void operator()(fftw_plan p) const { fftw_destroy_plan(p); }
};
using Buffer = std::unique_ptr<double, FreeBuffer>;
using Plan = std::unique_ptr<std::remove_pointer_t<fftw_plan>, DestroyPlan>;

Buffer allocate(int32_t n) {
  auto* p = static_cast<double*>(fftw_malloc(sizeof(double) * static_cast<size_t>(n)));
  if (p == nullptr) throw std::bad_alloc();
  return Buffer(p);
}

constexpr uint64_t kSignBit = uint64_t{1} << 63;

// Bins 0 to N / 2, interleaved real and imaginary.
int32_t halfSpectrum(int32_t n) { return n + 2; }
fftw_complex* asComplex(double* p) { return reinterpret_cast<fftw_complex*>(p); }

// The plans for one point count: out-of-place, since FFTW's in-place plans for these sizes
// stage every pass through a scratch buffer that they allocate on each execution, and run three
// to four times slower.
struct SharedPlans {
  int32_t n = 0;
  Plan forward, inverse, realForward, realInverse;
};

// Plans are made once per process, on scratch buffers, and run on each object's own buffers
// through the new-array interface (aligned as the scratch ones, as fftw_malloc makes them): a
// second system on the same process plans nothing.
std::vector<SharedPlans> makePlans(unsigned flags) {
  std::vector<SharedPlans> all;
  for (int32_t n : kSizes) {
    Buffer inRe = allocate(n), inIm = allocate(n), outRe = allocate(n), outIm = allocate(n);
    Buffer half = allocate(halfSpectrum(n));
    fftw_iodim dim{n, 1, 1};
    SharedPlans p;
    p.n = n;
    // The split interface has no sign argument: swapping the real and imaginary arrays
    // gives the transform of the opposite sign.
    p.forward.reset(fftw_plan_guru_split_dft(1, &dim, 0, nullptr, inRe.get(), inIm.get(), outRe.get(),
                                             outIm.get(), flags));
    p.inverse.reset(fftw_plan_guru_split_dft(1, &dim, 0, nullptr, inIm.get(), inRe.get(), outIm.get(),
                                             outRe.get(), flags));
    // A series with no imaginary part (most of the callers') needs only half the work: its
    // spectrum's upper half mirrors the lower. So does the inverse of a spectrum that mirrors
    // itself: it is real. Both interleave bins 0 to N / 2, not split them: FFTW has vector
    // kernels for the interleaved real transforms only, and the split ones cost more than the
    // full complex transform.
    p.realForward.reset(fftw_plan_guru_dft_r2c(1, &dim, 0, nullptr, inRe.get(), asComplex(half.get()), flags));
    p.realInverse.reset(fftw_plan_guru_dft_c2r(1, &dim, 0, nullptr, asComplex(half.get()), outRe.get(), flags));
    if (!p.forward || !p.inverse || !p.realForward || !p.realInverse)
      throw std::runtime_error("FFTX: no transform plan for " + std::to_string(n));
    all.push_back(std::move(p));
  }
  return all;
}

const std::vector<SharedPlans>& sharedPlans(FFTX::Planning planning) {
  if (planning == FFTX::Planning::Thorough) {
    static const std::vector<SharedPlans> thorough = makePlans(FFTW_MEASURE);
    return thorough;
  }
  static const std::vector<SharedPlans> fast = makePlans(FFTW_ESTIMATE);
  return fast;
}

// Each point count owns aligned input and output buffers. Caller's arrays aligned as the
// buffers are read directly; others are copied in first. Either way the same plan runs, so the
// result never depends on the caller's alignment.
struct SizePlans {
  int32_t n = 0;
  Buffer inRe, inIm, outRe, outIm, half;
  const SharedPlans* plans = nullptr;

  explicit SizePlans(const SharedPlans& shared)
      : n(shared.n),
        inRe(allocate(n)),
        inIm(allocate(n)),
        outRe(allocate(n)),
        outIm(allocate(n)),
        half(allocate(halfSpectrum(n))),
        plans(&shared) {}

  bool aligned(double* user) const { return fftw_alignment_of(user) == fftw_alignment_of(inRe.get()); }

  void runReal(double* userRe, double* userIm) {
    double* in = userRe;
    if (!aligned(userRe)) {
      std::copy_n(userRe, n, inRe.get());
      in = inRe.get();
    }
    const double* z = half.get();
    fftw_execute_dft_r2c(plans->realForward.get(), in, asComplex(half.get()));
    const int32_t h = n / 2;
    userRe[0] = z[0];
    userIm[0] = z[1];
    userRe[h] = z[2 * h];
    userIm[h] = z[2 * h + 1];
    for (int32_t k = 1; k < h; ++k) {
      userRe[k] = userRe[n - k] = z[2 * k];
      userIm[k] = z[2 * k + 1];
      userIm[n - k] = -z[2 * k + 1];
    }
  }

  // Packs bins 0 to N / 2 into the object's buffer, which the real inverse may overwrite (the
  // caller's arrays only take the result), and tells whether the spectrum mirrors itself
  // exactly. Exact: one ulp off the mirror has an imaginary inverse, however small, and the
  // full transform gives it. A difference of two finite doubles is zero (of either sign) only
  // if they are equal, so OR-ing the differences' bits, sign aside, tests every pair without a
  // branch, in the same vector loop as the packing. An infinity or a NaN leaves bits set: such
  // a spectrum takes the full transform, as it always did. A spectrum that does not mirror
  // costs one wasted pass; the callers' nearly always do.
  bool packHermitian(const double* userRe, const double* userIm) {
    double* z = half.get();
    const int32_t h = n / 2;
    z[0] = userRe[0];
    z[1] = userIm[0];
    z[2 * h] = userRe[h];
    z[2 * h + 1] = userIm[h];
    uint64_t bits = std::bit_cast<uint64_t>(userIm[0]) | std::bit_cast<uint64_t>(userIm[h]);
    for (int32_t k = 1; k < h; ++k) {
      const double re = userRe[k], im = userIm[k];
      z[2 * k] = re;
      z[2 * k + 1] = im;
      bits |= std::bit_cast<uint64_t>(re - userRe[n - k]) | std::bit_cast<uint64_t>(im + userIm[n - k]);
    }
    return (bits & ~kSignBit) == 0;
  }

  // After packHermitian. An aligned caller's array takes the transform directly.
  void runHermitian(double* userRe, double* userIm, double scale) {
    double* out = aligned(userRe) ? userRe : outRe.get();
    fftw_execute_dft_c2r(plans->realInverse.get(), asComplex(half.get()), out);
    for (int32_t i = 0; i < n; ++i) {
      userRe[i] = out[i] * scale;
      userIm[i] = 0.0;
    }
  }

  // `inverse`: the inverse plan, whose real input is the imaginary array.
  void run(bool inverse, double* userRe, double* userIm, double scale) {
    double* re = userRe;
    double* im = userIm;
    if (!aligned(userRe) || !aligned(userIm)) {
      std::copy_n(userRe, n, inRe.get());
      std::copy_n(userIm, n, inIm.get());
      re = inRe.get();
      im = inIm.get();
    }
    // An out-of-place plan may overwrite its input; the caller's arrays take the result next.
    if (inverse)
      fftw_execute_split_dft(plans->inverse.get(), im, re, outIm.get(), outRe.get());
    else
      fftw_execute_split_dft(plans->forward.get(), re, im, outRe.get(), outIm.get());
    const double* outR = outRe.get();
    const double* outI = outIm.get();
    if (scale == 1.0) {
      std::copy_n(outR, n, userRe);
      std::copy_n(outI, n, userIm);
      return;
    }
    for (int32_t i = 0; i < n; ++i) {
      userRe[i] = outR[i] * scale;
      userIm[i] = outI[i] * scale;
    }
  }
};

// Zeros of either sign; OR-ing the bits, not stopping at the first non-zero, lets the loop run
// in vector registers.
bool allZero(const double* v, int32_t n) {
  uint64_t bits = 0;
  for (int32_t i = 0; i < n; ++i) bits |= std::bit_cast<uint64_t>(v[i]);
  return (bits & ~kSignBit) == 0;
}

void checkArrays(const double* re, const double* im, int32_t n) {
  if (re == nullptr || im == nullptr) throw std::invalid_argument("FFTX: null array");
  // Overlapping arrays would silently mix the real and imaginary parts.
  std::less<const double*> before;
  if (before(re, im + n) && before(im, re + n))
    throw std::invalid_argument("FFTX: the real and imaginary arrays overlap");
}

}  // namespace

struct FFTX::Plans {
  std::vector<SizePlans> sizes;

  SizePlans& forSize(int32_t n) {
    for (auto& s : sizes)
      if (s.n == n) return s;
    throw std::invalid_argument("FFTX: unsupported point count " + std::to_string(n) +
                                " (use 256, 512, 1024 or 4096)");
  }
};

FFTX::FFTX(Planning planning) : plans_(std::make_unique<Plans>()) {
  const std::vector<SharedPlans>& shared = sharedPlans(planning);
  plans_->sizes.reserve(shared.size());
  for (const SharedPlans& p : shared) plans_->sizes.emplace_back(p);
}

FFTX::~FFTX() = default;
FFTX::FFTX(FFTX&&) noexcept = default;
FFTX& FFTX::operator=(FFTX&&) noexcept = default;

bool FFTX::supports(int32_t n) { return std::find(kSizes.begin(), kSizes.end(), n) != kSizes.end(); }

void FFTX::forward(double* re, double* im, int32_t n) {
  if (!plans_) throw std::logic_error("FFTX: moved-from object");
  SizePlans& s = plans_->forSize(n);
  checkArrays(re, im, n);
  if (allZero(im, n))
    s.runReal(re, im);
  else
    s.run(false, re, im, 1.0);
}

void FFTX::inverse(double* re, double* im, int32_t n) {
  if (!plans_) throw std::logic_error("FFTX: moved-from object");
  SizePlans& s = plans_->forSize(n);
  checkArrays(re, im, n);
  // N is a power of two, so multiplying by 1 / N is as exact as dividing by N.
  const double scale = 1.0 / n;
  if (s.packHermitian(re, im))
    s.runHermitian(re, im, scale);
  else
    s.run(true, re, im, scale);
}

}  // namespace outside
