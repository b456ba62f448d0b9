#pragma once
// A bar meter: a value shown as a bar between min and max (a value outside is shown at the
// edge but kept as written).
#include <cstdint>
#include <string>

#include "platform/instruments/Instrument.h"

namespace instruments {

class CBarMeter : public Instrument {
 public:
  CBarMeter(vb::Form& form, std::string name, int16_t index = -1);

  double value() const { return value_; }
  void setValue(double v);
  double min() const { return min_; }
  double max() const { return max_; }
  void setRange(double min, double max);
  // Share of the bar filled, 0 to 1 (0 for an empty or inverted range, NaN as 0).
  double fraction() const;

 private:
  double value_ = 0.0;
  double min_ = 0.0;
  double max_ = 5.0;
};

}  // namespace instruments
