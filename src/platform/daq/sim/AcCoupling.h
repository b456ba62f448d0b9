#pragma once
// The front end's AC coupling as one causal filter for everything the DC level does (pulse,
// breathing, LED and multiplexer switches, motion): a minimum-phase FIR whose magnitude is the
// coupling's modelled response acCouplingResponse(f), run by FFT convolution.
#include <array>
#include <complex>
#include <cstdint>
#include <memory>
#include <vector>

namespace daq::sim {

class AcCoupling {
 public:
  static constexpr int kTaps = 2048;   // 6.8 s at 300 samples per second
  static constexpr int kFrame = 4096;  // FFT length; up to kFrame - kTaps new samples a pass

  explicit AcCoupling(double sampleRate);
  ~AcCoupling();
  AcCoupling(const AcCoupling&) = delete;
  AcCoupling& operator=(const AcCoupling&) = delete;

  // Forgets the past: the input is taken to have stood at `level` forever, so the output is 0.
  void prime(double level);
  // Filters `n` samples in place.
  void process(double* x, int n);

  // The filter's taps at `sampleRate` (designed once per rate and kept).
  static const std::vector<double>& taps(double sampleRate);

 private:
  struct Design;
  static std::shared_ptr<const Design> design(double sampleRate);
  void pass(double* x, int n);

  std::shared_ptr<const Design> design_;
  double* frame_ = nullptr;                 // the latest kFrame inputs, oldest first
  double* work_ = nullptr;                  // transform input and output
  std::complex<double>* spectrum_ = nullptr;
  void* forward_ = nullptr;
  void* inverse_ = nullptr;
};

}  // namespace daq::sim
