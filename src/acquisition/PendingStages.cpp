// Stand-ins for stages that other work defines; each goes when the real one is merged.
#include "monitor/Form11.h"
#include "monitor/Form4.h"
#include "shell/Form1.h"

namespace vantrel {

// Temporary: defined by the monitoring-windows work (the trend scopes' redraw).
void Form4::LoadData() {}

// Temporary: defined by the multiplexer work
void Form1::AutoMux(float& BeatTime, int32_t& ErrorCodeValue) {
  (void)BeatTime;
  (void)ErrorCodeValue;
}

// Temporary: defined by the diagnostics window work
void Form11::writecontdatatofile() {}

}  // namespace vantrel
