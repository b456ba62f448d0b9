#pragma once
// The transform component: a complex discrete Fourier transform, in place, on a real and an
// imaginary array of doubles. The forward transform is unscaled (a sinusoid of amplitude A at
// bin k gives magnitude A * N / 2 at bins k and N - k); the inverse divides by N, so forward
// then inverse returns the series in its own units.
#include <cstdint>
#include <memory>

namespace outside {

class FFTX {
 public:
  // How much time plan making may take. Fast suits tests and start-up; Thorough measures
  // candidate algorithms once and transforms a little faster afterwards.
  enum class Planning { Fast, Thorough };

  // Makes the plans for every supported point count up front, once per process and planning
  // mode (later objects share them); each object has working buffers of its own.
  explicit FFTX(Planning planning = Planning::Fast);
  ~FFTX();
  FFTX(FFTX&&) noexcept;
  FFTX& operator=(FFTX&&) noexcept;
  FFTX(const FFTX&) = delete;
  FFTX& operator=(const FFTX&) = delete;

  // Both transform elements 0 to n - 1 of `re` and `im` in place and touch nothing past them.
  // The arrays need no particular alignment. Throws std::invalid_argument for an unsupported
  // `n`, a null array, or arrays that overlap; the arrays are then left as they were.
  // A real series (every im a zero of either sign) forward, or an exactly conjugate-symmetric
  // spectrum inverse (im[0] and im[N/2] zero, re[k] == re[N-k] and im[k] == -im[N-k]), takes
  // a half-size real transform: the spectrum then mirrors exactly, and the inverse's
  // imaginary part is exactly 0. A spectrum holding an infinity or a NaN takes the full one.
  void forward(double* re, double* im, int32_t n);
  void inverse(double* re, double* im, int32_t n);

  // 256, 512, 1024 and 4096.
  static bool supports(int32_t n);

 private:
  struct Plans;
  std::unique_ptr<Plans> plans_;
};

}  // namespace outside
