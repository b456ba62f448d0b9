// The calibration library file as the start-up reads it: any file gives lines whose unit lines
// yield sixteen usable gains or a short reason, and a version caption a label can hold.
#include <cmath>
#include <cstdlib>

#include "FuzzInput.h"
#include "calibration/CalLibFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel::calibration;
  const CalLibReading file = readCalLibFile(vantrel::fuzz::file(data, size, "CalLib.txt"));
  if (file.failure) std::abort();  // a regular file within the limit is always read
  // 200 characters of up to four bytes each, the "Version: " before and "..." after.
  if (const auto caption = versionCaption(file.lines); caption && caption->size() > 9 + 800 + 3) std::abort();
  for (const Record& r : file.lines) {
    const UnitLine unit = unitGains(r);
    if (unit.gains) {
      for (float g : unit.gains->red)
        if (!(g > 0) || !std::isfinite(g)) std::abort();
      for (float g : unit.gains->ir)
        if (!(g > 0) || !std::isfinite(g)) std::abort();
    } else if (unit.refusal.empty() || unit.refusal.size() > 900) {
      std::abort();
    }
  }
  return 0;
}
