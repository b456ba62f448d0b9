#pragma once
// What scopes and strip charts share: plot data set as a whole, the visible y range and the
// colours. Traces are rows of one matrix; a one-dimensional array is a single trace. The
// points of a trace are drawn evenly from the first to the last across the plot area.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/instruments/Instrument.h"

namespace instruments {

class Plot : public Instrument {
 public:
  Plot(vb::Form& form, std::string_view kind, std::string name, int16_t index);

  // Replaces the plot data. Double arrays are shown at single precision, as drawn.
  void setData(std::vector<float> trace);
  void setData(const std::vector<double>& trace);
  // Copied or converted into the plot's own storage, which keeps its capacity.
  void setData(std::span<const float> trace);
  void setData(std::span<const double> trace);
  void setData(core::Matrix<float> traces);  // first index the trace, second the point
  void setData(const core::Matrix<double>& traces);
  // Copies `traces` into the plot's own storage, which keeps its capacity: a redraw of the
  // same shape allocates nothing.
  void assignData(const core::Matrix<float>& traces);
  // Takes any array value (as a wire carries it); false, and nothing changed, for a value
  // that is not an array.
  bool setData(const core::Value& value);
  // Every trace as a row; one row for one-dimensional data, none before the first data.
  const core::Matrix<float>& data() const { return data_; }
  int32_t traceCount() const { return data_.rows; }
  int32_t pointCount() const { return data_.cols; }

  // The visible y range (the value axis): yMax at the top edge, yMin at the bottom.
  double yMax() const { return yMax_; }
  void setYMax(double v);
  double yMin() const { return yMin_; }
  void setYMin(double v);

  // The caption's colour is the control's fore colour (vb::Control::foreColor).
  // The plot area behind the traces.
  vb::Color plotAreaColor() const { return plotAreaColor_; }
  void setPlotAreaColor(vb::Color c);
  // Colour of trace number `trace` (0 the first); a trace never set has a default colour.
  // A negative trace number is ignored.
  vb::Color traceColor(int16_t trace) const;
  void setTraceColor(int16_t trace, vb::Color c);

 private:
  core::Matrix<float> data_;
  double yMax_ = 10.0;
  double yMin_ = 0.0;
  vb::Color plotAreaColor_ = vb::colors::Black;
  std::map<int16_t, vb::Color> traceColors_;
};

}  // namespace instruments
