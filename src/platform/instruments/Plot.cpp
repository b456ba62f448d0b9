/*
 * Keeps the plot data in one float matrix with a trace per row, and the y range and colours beside
 * it. Each way of setting data replaces the matrix and ends in changed(), even for equal data,
 * while the range and colour setters return early when nothing differs. A wire's value enters
 * through the core::Value overload, which picks the path by the type held.
 */
#include "platform/instruments/Plot.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>
#include <variant>

namespace instruments {

namespace {
// Distinct on both a black and a white plot area.
constexpr std::array<vb::Color, 6> defaultTraceColors = {
    vb::colors::Green, vb::colors::Yellow, vb::colors::Red,
    vb::rgb(0, 192, 255), vb::rgb(255, 0, 255), vb::rgb(255, 128, 0)};

// A matrix whose storage disagrees with its declared shape would be read out of bounds by
// a renderer: make the shape the truth, padding with 0 or dropping the excess.
template <class T>
core::Matrix<float> toFloat(const core::Matrix<T>& m) {
  core::Matrix<float> out;
  if (m.rows <= 0 || m.cols <= 0) return out;
  out = core::Matrix<float>(m.rows, m.cols);
  // For a 2 x 3 shape, 4 stored elements give n = 4 and leave the last two cells at 0; 8 stored
  // give n = 6.
  const size_t n = std::min(out.data.size(), m.data.size());
  for (size_t i = 0; i < n; ++i) out.data[i] = float(m.data[i]);
  return out;
}
}  // namespace

Plot::Plot(vb::Form& form, std::string_view kind, std::string name, int16_t index)
    : Instrument(form, kind, std::move(name), index) {}

void Plot::setData(std::vector<float> trace) {
  if (trace.empty()) {
    data_ = core::Matrix<float>();
  } else {
    // Takes over the caller's buffer and gives up the plot's own, where the span overloads copy
    // into the storage kept.
    data_.rows = 1;
    data_.cols = int32_t(trace.size());
    data_.data = std::move(trace);
  }
  changed();
}

// The span is named explicitly because passing the vector itself would pick this same overload and
// recurse without end.
void Plot::setData(const std::vector<double>& trace) { setData(std::span<const double>(trace)); }

void Plot::setData(std::span<const float> trace) {
  if (trace.empty()) {
    data_ = core::Matrix<float>();
  } else {
    data_.rows = 1;
    data_.cols = int32_t(trace.size());
    data_.data.assign(trace.begin(), trace.end());
  }
  changed();
}

void Plot::setData(std::span<const double> trace) {
  if (trace.empty()) {
    data_ = core::Matrix<float>();
  } else {
    data_.rows = 1;
    data_.cols = int32_t(trace.size());
    data_.data.resize(trace.size());
    for (size_t i = 0; i < trace.size(); ++i) data_.data[i] = float(trace[i]);
  }
  changed();
}

void Plot::setData(core::Matrix<float> traces) {
  // Widened before multiplying: 50000 x 50000 would overflow a signed 32-bit product.
  if (traces.rows > 0 && traces.cols > 0 && traces.data.size() == size_t(traces.rows) * size_t(traces.cols))
    data_ = std::move(traces);
  else
    data_ = toFloat(traces);
  changed();
}

void Plot::setData(const core::Matrix<double>& traces) { setData(toFloat(traces)); }

void Plot::assignData(const core::Matrix<float>& traces) {
  if (traces.rows <= 0 || traces.cols <= 0 || traces.data.size() != size_t(traces.rows) * size_t(traces.cols)) {
    // This overload calls changed() itself, hence the return before the one below.
    setData(toFloat(traces));
    return;
  }
  data_.rows = traces.rows;
  data_.cols = traces.cols;
  data_.data.assign(traces.data.begin(), traces.data.end());
  changed();
}

bool Plot::setData(const core::Value& value) {
  return std::visit(
      [this](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::vector<float>>) {
          setData(std::span<const float>(v));  // into the storage kept
          return true;
        } else if constexpr (std::is_same_v<T, core::Matrix<float>>) {
          // setData would take the matrix by value and so allocate a copy first.
          assignData(v);
          return true;
        } else if constexpr (std::is_same_v<T, std::vector<double>> || std::is_same_v<T, core::Matrix<double>>) {
          setData(v);
          return true;
        } else {
          return false;
        }
      },
      value);
}

void Plot::setYMax(double v) {
  // A NaN equals nothing, itself included, so setting one counts as a change each time.
  if (yMax_ == v) return;
  yMax_ = v;
  changed();
}

void Plot::setYMin(double v) {
  if (yMin_ == v) return;
  yMin_ = v;
  changed();
}

void Plot::setPlotAreaColor(vb::Color c) {
  if (plotAreaColor_ == c) return;
  plotAreaColor_ = c;
  changed();
}

vb::Color Plot::traceColor(int16_t trace) const {
  if (auto it = traceColors_.find(trace); it != traceColors_.end()) return it->second;
  if (trace < 0) return defaultTraceColors[0];
  // Trace numbers past the sixth wrap round: trace 7 gives 7 % 6 = 1, yellow. Negative ones are
  // handled above, since the cast would turn them into huge indices.
  return defaultTraceColors[size_t(trace) % defaultTraceColors.size()];
}

void Plot::setTraceColor(int16_t trace, vb::Color c) {
  if (trace < 0) return;
  // Leaves an existing entry untouched, so one lookup tells a new trace from a known one. A first
  // setting reports a change even if it equals the default colour.
  auto [it, inserted] = traceColors_.try_emplace(trace, c);
  if (!inserted) {
    if (it->second == c) return;
    it->second = c;
  }
  changed();
}

}  // namespace instruments
