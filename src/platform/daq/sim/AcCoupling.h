#pragma once
// The front end's AC coupling as one causal filter for everything the DC level does (pulse,
// breathing, LED and multiplexer switches, motion): a minimum-phase FIR whose magnitude is the
// coupling's modelled response acCouplingResponse(f).
//
// The response is no rational function of frequency, so no recursive filter has it exactly; the
// FIR runs as a zero-latency partitioned convolution instead: its first kPartition taps directly
// on each sample, the rest as kPartition-long pieces in the frequency domain, once for every
// kPartition inputs, over a line of the latest input spectra. A scan block then costs a few
// small transforms instead of a 4096-point pair.
#include <cstdint>
#include <memory>
#include <vector>

namespace daq::sim {

class AcCoupling {
 public:
  static constexpr int kTaps = 2048;       // 6.8 s at 300 samples per second
  static constexpr int kPartition = 64;    // taps per piece; also the inputs between transforms
  static constexpr int kPieces = kTaps / kPartition;
  static constexpr int kTransform = 2 * kPartition;
  static constexpr int kBins = kTransform / 2 + 1;
  static constexpr int kStride = (kBins + 7) / 8 * 8;  // doubles between spectra on the line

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
  // The latest kPartition inputs are complete: their spectrum joins the line, and the later
  // pieces' share of the next kPartition outputs is worked out.
  void completePartition();
  // Transforms the window of the previous and the current partition into the line's `slot`.
  void addToLine(int slot);

  std::shared_ptr<const Design> design_;
  double* memory_ = nullptr;  // one allocation for the arrays below
  double* input_ = nullptr;   // the previous and the current partition of inputs
  double* lineRe_ = nullptr;  // spectra of the latest kPieces - 1 input windows, split re/im
  double* lineIm_ = nullptr;
  double* spectrum_ = nullptr;  // transform output and input, interleaved re/im
  double* later_ = nullptr;     // the later pieces' share of the outputs, in the upper half
  int newest_ = 0;            // slot of the newest spectrum on the line
  int filled_ = 0;            // inputs of the current partition so far
  void* forward_ = nullptr;
  void* inverse_ = nullptr;
};

}  // namespace daq::sim
