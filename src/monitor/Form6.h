#pragma once
// A window with one more live pleth chart, fed with the monitoring windows' charts.
#include "platform/instruments/CStripChart.h"
#include "state/Window.h"

namespace vantrel {

class Form6 : public Window {
 public:
  explicit Form6(System& system);

  instruments::CStripChart CStripChart1{*this, "CStripChart1"};
};

}  // namespace vantrel
