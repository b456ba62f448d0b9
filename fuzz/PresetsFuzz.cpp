// The alarm presets reader: any file gives either settings the alarm window can use or the
// problem of its first bad line, never a crash, a NaN or a ratio without its reciprocal.
#include <cmath>
#include <cstdlib>

#include "FuzzInput.h"
#include "shell/PresetsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vantrel::PresetsReading r = vantrel::parsePresets(vantrel::fuzz::lines(data, size));
  if (r.presets) {
    for (float v : r.presets->numbers)
      if (!std::isfinite(v)) std::abort();
    if (!(r.presets->numbers[12] > 0) || !(r.presets->numbers[13] > 0)) std::abort();
  } else if (r.problem.line < 1) {
    std::abort();
  }
  return 0;
}
