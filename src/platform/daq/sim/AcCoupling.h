#pragma once
// The front end's AC coupling as one causal filter for everything the DC level does (pulse,
// breathing, LED and multiplexer switches, motion): a minimum-phase FIR whose magnitude is the
// coupling's modelled response acCouplingResponse(f).
//
// The response is no rational function of frequency, so no recursive filter has it exactly; the
// FIR runs as a zero-latency partitioned convolution instead: its first kHead taps directly on
// each sample, the taps up to kSplit as kHead-long pieces in the frequency domain once every
// kHead inputs, the rest as kSplit-long pieces once every kSplit inputs. A scan block then
// costs a few small transforms instead of a 4096-point pair.
#include <cstdint>
#include <memory>
#include <vector>

namespace daq::sim {

class AcCoupling {
 public:
  static constexpr int kTaps = 2048;  // 6.8 s at 300 samples per second
  static constexpr int kHead = 64;
  static constexpr int kSplit = 512;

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
  class Stage;
  static std::shared_ptr<const Design> design(double sampleRate);

  std::shared_ptr<const Design> design_;
  std::unique_ptr<Stage> near_, far_;  // the taps from kHead and from kSplit on
};

}  // namespace daq::sim
