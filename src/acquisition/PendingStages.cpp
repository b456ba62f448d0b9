// Stages other work defines; these stand in until it lands, so this branch links.
#include "shell/Form1.h"

namespace vantrel {

// Temporary: defined by the block hub work
void Form1::CompCoeffForCurrent(float& IrDrive, float& RedDrive) {
  (void)IrDrive;
  (void)RedDrive;
}

}  // namespace vantrel
