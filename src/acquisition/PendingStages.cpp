// Stages other work defines; these stand in until it lands, so this branch links.
#include "monitor/Form11.h"
#include "shell/Form1.h"

namespace vantrel {

// Temporary: defined by the multiplexer work
void Form1::AutoMux(float& BeatTime, int32_t& ErrorCodeValue) {
  (void)BeatTime;
  (void)ErrorCodeValue;
}

// Temporary: defined by the diagnostics window work
void Form11::writecontdatatofile() {}

}  // namespace vantrel
