// Stand-ins for stages that other work defines; each goes when the real one is merged.
#include "monitor/Form4.h"
#include "shell/Form1.h"

namespace vantrel {

// Temporary: defined by the monitoring-windows work (the trend scopes' redraw).
void Form4::LoadData() {}

// Temporary: defined by the block hub work
void Form1::CompCoeffForCurrent(float& IrDrive, float& RedDrive) {
  (void)IrDrive;
  (void)RedDrive;
}

}  // namespace vantrel
