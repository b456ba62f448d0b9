/*
 * Stores a value and its range, reports real changes through changed(), and derives the filled
 * share on request.
 */
#include "platform/instruments/CBarMeter.h"

#include <algorithm>
#include <cmath>

namespace instruments {

CBarMeter::CBarMeter(vb::Form& form, std::string name, int16_t index)
    : Instrument(form, "CBarMeter", std::move(name), index) {}

void CBarMeter::setValue(double v) {
  if (value_ == v) return;
  value_ = v;
  changed();
}

void CBarMeter::setRange(double min, double max) {
  if (min_ == min && max_ == max) return;
  min_ = min;
  max_ = max;
  changed();
}

double CBarMeter::fraction() const {
  // Negated so that a NaN bound also ends here; clamp below would let NaN through.
  if (!(max_ > min_)) return 0.0;
  const double f = (value_ - min_) / (max_ - min_);
  if (std::isnan(f)) return 0.0;
  return std::clamp(f, 0.0, 1.0);
}

}  // namespace instruments
