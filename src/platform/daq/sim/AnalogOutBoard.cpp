#include "platform/daq/sim/AnalogOutBoard.h"

#include <algorithm>
#include <cmath>

namespace daq::sim {

void AnalogOutBoard::analogOut(int32_t channel, int32_t, float volts, core::Nanos at) {
  if (channel < 0 || channel >= kChannels) return;
  // The outputs span 0 to 5 V; what lies beyond stays at the limit.
  const float v = std::isfinite(volts) ? std::clamp(volts, 0.0f, 5.0f) : 0.0f;
  auto& h = history_[size_t(channel)];
  h.push_back({at, v});
  ++writes_[size_t(channel)];
  if (h.size() > kHistoryLimit) h.pop_front();
}

float AnalogOutBoard::level(int channel) const {
  const auto& h = history_.at(size_t(channel));
  return h.empty() ? 0.0f : h.back().volts;
}

}  // namespace daq::sim
