// Stand-ins for stages that other work defines; each goes when the real one is merged.
#include "monitor/ReadoutsAndHistory.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

// Temporary: defined by the per-beat results work (readouts and trend history).
void UpdateReadoutsAndHistory(System& /*sys*/) {}

// Temporary: defined by the per-beat results work
void Form1::CalcBeatResults(float& /*WinRedACAtMax*/, float& /*WinRedACAtMin*/, float& /*WinRedDCAtMax*/,
                            float& /*WinRedDCAtMin*/, float& /*WinIRMax*/, float& /*WinIRMin*/,
                            float& /*WinIRDCAtMax*/, float& /*WinIRDCAtMin*/, int32_t& /*BeatWindowCount*/) {}

}  // namespace vantrel
