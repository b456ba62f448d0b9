// The per-beat result step: one beat window to the operator's results.
#include "shell/Form1.h"

namespace vantrel {

void Form1::CalcBeatResults(float& WinRedACAtMax, float& WinRedACAtMin, float& WinRedDCAtMax, float& WinRedDCAtMin,
                            float& WinIRMax, float& WinIRMin, float& WinIRDCAtMax, float& WinIRDCAtMin,
                            int32_t& BeatWindowCount) {
  WindowResultsStage(WinRedACAtMax, WinRedACAtMin, WinRedDCAtMax, WinRedDCAtMin, WinIRMax, WinIRMin, WinIRDCAtMax,
                     WinIRDCAtMin);
  SignalErrorCodeStage();
  AlarmEvaluationStage();
  ErrorDisplayStage();
  ResultHandOffStage(BeatWindowCount);
}

}  // namespace vantrel
