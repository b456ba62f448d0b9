#include "platform/blocks/FirFilter.h"

namespace blocks {

void CFIRFilter::setCoefficients(std::vector<float> h) {
  h_ = std::move(h);
  reset();
}

void CFIRFilter::reset() { history_.assign(h_.empty() ? 0 : h_.size() - 1, 0.0f); }

void CFIRFilter::setInput(const std::vector<float>& x) {
  if (h_.empty()) {
    y_ = x;
    return;
  }
  const size_t taps = h_.size();
  const size_t keep = taps - 1;
  // The stream as the filter sees it: the kept history, then the new samples.
  std::vector<float> s;
  s.reserve(keep + x.size());
  s.insert(s.end(), history_.begin(), history_.end());
  s.insert(s.end(), x.begin(), x.end());
  y_.assign(x.size(), 0.0f);
  for (size_t n = 0; n < x.size(); ++n) {
    float acc = 0.0f;
    const size_t at = n + keep;  // x[n] in s
    for (size_t k = 0; k < taps; ++k) acc += h_[k] * s[at - k];
    y_[n] = acc;
  }
  history_.assign(s.end() - std::ptrdiff_t(keep), s.end());
}

}  // namespace blocks
