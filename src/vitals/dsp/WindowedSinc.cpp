#include "vitals/dsp/WindowedSinc.h"

#include <algorithm>
#include <cmath>

namespace vantrel::dsp {

WindowedSincDesigner::WindowedSincDesigner(int32_t filtersize)
    : m_(filtersize),
      window_(size_t(filtersize) + 1),
      a_(size_t(filtersize) + 1),
      sincs_(kSincsKept) {
  for (Sinc& s : sincs_) s.taps.assign(size_t(filtersize) + 1, 0.0);
}

void WindowedSincDesigner::prepare(double pi) {
  if (pi == pi_) return;
  pi_ = pi;
  for (Sinc& s : sincs_) s.made = false;
  for (int32_t i = 0; i <= m_; ++i) window_[size_t(i)] = 0.54 - 0.46 * std::cos(2.0 * pi * i / m_);
}

const WindowedSincDesigner::Sinc& WindowedSincDesigner::windowedSinc(double f, double pi, const Sinc* keep) {
  for (const Sinc& s : sincs_)
    if (s.made && s.f == f && s.pi == pi) return s;
  if (&sincs_[nextSinc_] == keep) nextSinc_ = (nextSinc_ + 1) % sincs_.size();
  Sinc& s = sincs_[nextSinc_];
  nextSinc_ = (nextSinc_ + 1) % sincs_.size();
  s.sum = computeSinc(f, s.taps);
  s.f = f;
  s.pi = pi;
  s.made = true;
  return s;
}

double WindowedSincDesigner::computeSinc(double f, std::vector<double>& taps) {
  const double w = 2.0 * pi_ * f;
  const int32_t c = m_ / 2;
  taps[size_t(c)] = w * window_[size_t(c)];
  // sin(w k) by the angle sum from the exact sine and cosine at the start of each stretch of
  // kStretch steps: each value is a couple of roundings from the sine itself, with no error
  // carried from one stretch to the next, for an eighth of the library calls. sin is odd, so
  // tap c - k equals tap c + k before the window; one sine serves both.
  for (int32_t j = 0; j < kStretch; ++j) {
    stepSin_[size_t(j)] = std::sin(w * j);
    stepCos_[size_t(j)] = std::cos(w * j);
  }
  for (int32_t k0 = 1; k0 <= c; k0 += kStretch) {
    const double s0 = std::sin(w * k0);
    const double c0 = std::cos(w * k0);
    const int32_t steps = std::min(kStretch, c - k0 + 1);
    for (int32_t j = 0; j < steps; ++j) {
      const int32_t k = k0 + j;
      const double s = (s0 * stepCos_[size_t(j)] + c0 * stepSin_[size_t(j)]) / k;
      taps[size_t(c + k)] = s * window_[size_t(c + k)];
      taps[size_t(c - k)] = s * window_[size_t(c - k)];
    }
  }
  double sum = 0;
  for (int32_t i = 0; i <= m_; ++i) sum += taps[size_t(i)];
  return sum;
}

// The kernels are formed from the kept sincs in place, with no copy of them first.
std::span<const double> WindowedSincDesigner::lowPass(double f, double pi) {
  prepare(pi);
  const Sinc& s = windowedSinc(f, pi);
  for (size_t i = 0; i < a_.size(); ++i) a_[i] = s.taps[i] / s.sum;
  return a_;
}

std::span<const double> WindowedSincDesigner::kernel(double Fc, double LPFc, double pi) {
  prepare(pi);
  const size_t c = size_t(m_ / 2);
  if (Fc > 0 && LPFc > 0) {
    const Sinc& A = windowedSinc(Fc, pi);
    const Sinc& B = windowedSinc(LPFc, pi, &A);
    for (size_t i = 0; i < a_.size(); ++i) {
      double b = -(B.taps[i] / B.sum);  // high-pass at LPFc
      if (i == c) b += 1.0;
      double a = A.taps[i] / A.sum + b;  // band-reject from Fc to LPFc
      a = -a;                            // inverted: the band passes
      if (i == c) a += 1.0;
      a_[i] = a;
    }
  } else if (LPFc == 0 && Fc != 0) {
    const Sinc& A = windowedSinc(Fc, pi);
    for (size_t i = 0; i < a_.size(); ++i) a_[i] = -(A.taps[i] / A.sum);
    a_[c] += 1.0;
  } else if (Fc == 0 && LPFc != 0) {
    const Sinc& A = windowedSinc(LPFc, pi);
    for (size_t i = 0; i < a_.size(); ++i) a_[i] = A.taps[i] / A.sum;
  } else {
    std::fill(a_.begin(), a_.end(), 0.0);
  }
  return a_;
}

}  // namespace vantrel::dsp
