// Stand-ins for stages that other work defines; each goes when the real one is merged.
#include "monitor/Form4.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

// Temporary: defined by the monitoring-windows work (the trend scopes' redraw).
void Form4::LoadData() {}

// Temporary: defined by the Cruise Control work
void Form1::LedDriveStage(int32_t /*i*/) {
  float ir = CSlider1.value();
  float red = CSlider2.value();
  CompCoeffForCurrent(ir, red);
}

// Temporary: defined by the Cruise Control work
void Form1::GainCodeStage(int32_t /*i*/) {}

}  // namespace vantrel
