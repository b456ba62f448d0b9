/*
 * Adds a point spacing to Plot and lets data, vertical limits and spacing be set by member name
 * through deliver.
 */
#include "platform/instruments/CStripChart.h"

namespace instruments {

CStripChart::CStripChart(vb::Form& form, std::string name, int16_t index)
    : Plot(form, "CStripChart", std::move(name), index) {}

void CStripChart::setXSpacing(double s) {
  if (xSpacing_ == s) return;
  xSpacing_ = s;
  changed();
}

// True says the member is known, even if the value changed nothing; false is kept for unknown
// names.
bool CStripChart::deliver(std::string_view member, const core::Value& value) {
  if (member == "Data") {
    setData(value);  // a non-array leaves the picture as it was
    return true;
  }
  if (member == "YMin") {
    setYMin(core::asDouble(value));
    return true;
  }
  if (member == "YMax") {
    setYMax(core::asDouble(value));
    return true;
  }
  if (member == "XSpacing") {
    setXSpacing(core::asDouble(value));
    return true;
  }
  return false;
}

// These names must match the branches of deliver.
bool CStripChart::hasMember(std::string_view member) const {
  return member == "Data" || member == "YMin" || member == "YMax" || member == "XSpacing";
}

}  // namespace instruments
