#pragma once
// A strip chart. The system hands it a whole window of samples each time (a beat window, the
// current block, or a two-block history), so new data replaces the old rather than scrolling
// on after it; appending would draw the overlap of a two-block history twice.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/instruments/Plot.h"

namespace instruments {

class CStripChart : public Plot {
 public:
  CStripChart(vb::Form& form, std::string name, int16_t index = -1);

  // Horizontal distance between neighbouring points, in chart units (1 at design); a
  // renderer shows as many points as fit, from the first.
  double xSpacing() const { return xSpacing_; }
  void setXSpacing(double s);

  // Members: "Data", "YMin", "YMax", "XSpacing". No events.
  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override;

 private:
  double xSpacing_ = 1.0;
};

}  // namespace instruments
