// The calibration library reader: every line splits, and a unit line gives either sixteen
// usable gains or nothing.
#include <cmath>
#include <cstdlib>

#include "FuzzInput.h"
#include "calibration/CalLibFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel::calibration;
  std::vector<Record> records;
  for (const std::string& line : vantrel::fuzz::lines(data, size)) records.push_back(splitFields(line));
  (void)versionCaption(records);
  for (const Record& r : records) {
    if (const auto gains = unitGains(r)) {
      for (float g : gains->red)
        if (!(g > 0) || !std::isfinite(g)) std::abort();
      for (float g : gains->ir)
        if (!(g > 0) || !std::isfinite(g)) std::abort();
    }
  }
  return 0;
}
