// Stages of the hub that other work defines, in their least form so the hub links and runs.
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

// Temporary: defined by the Cruise Control work
void Form1::LedDriveStage(int32_t /*i*/) {
  float ir = CSlider1.value();
  float red = CSlider2.value();
  CompCoeffForCurrent(ir, red);
}

// Temporary: defined by the Cruise Control work
void Form1::GainCodeStage(int32_t /*i*/) {}

// Temporary: defined by the front-end lines and outputs work
void Form1::PerSampleOutputsStage(int32_t /*i*/) {
  if (RedBeatAge < 217) ++RedBeatAge;
  if (IRBeatAge < 217) ++IRBeatAge;
}

// Temporary: defined by the front-end lines and outputs work
void Form1::BlockEndStage() {}

// Temporary: defined by the per-beat results work
void Form1::CalcBeatResults(float& /*WinRedACAtMax*/, float& /*WinRedACAtMin*/, float& /*WinRedDCAtMax*/,
                            float& /*WinRedDCAtMin*/, float& /*WinIRMax*/, float& /*WinIRMin*/,
                            float& /*WinIRDCAtMax*/, float& /*WinIRDCAtMin*/, int32_t& /*BeatWindowCount*/) {}

}  // namespace vantrel
