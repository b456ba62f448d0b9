#pragma once
// A finite impulse response filter over a stream of single-precision samples:
// y[n] = sum over k of h[k] * x[n - k]. Each setInput continues the stream, so a filter fed
// block by block gives the same output as one fed the whole signal; reset() starts a new
// stream (earlier samples count as 0). No coefficients: the output is the input.
#include <vector>

#include "platform/blocks/Block.h"

namespace blocks {

class CFIRFilter : public Block {
 public:
  CFIRFilter(vb::Form& form, std::string name, int16_t index = -1)
      : Block(form, "CFIRFilter", std::move(name), index) {}

  const std::vector<float>& coefficients() const { return h_; }
  // Starts a new stream.
  void setCoefficients(std::vector<float> h);
  void reset();

  void setInput(const std::vector<float>& x);
  const std::vector<float>& output() const { return y_; }

 private:
  std::vector<float> h_;
  std::vector<float> history_;  // the last h_.size() - 1 inputs, oldest first
  std::vector<float> y_;
};

}  // namespace blocks
