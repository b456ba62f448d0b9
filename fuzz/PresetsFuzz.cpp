// The alarm presets file as the start-up reads it (the engine's file reader takes it whole and
// splits its lines): any file gives settings the alarm window would take, or the problem of its
// first bad line in a message of bounded length, never a crash, a NaN or a ratio without its
// reciprocal.
#include <cmath>
#include <cstdlib>

#include "FuzzInput.h"
#include "platform/blocks/ReadFile.h"
#include "platform/vbrt/TextRead.h"
#include "shell/PresetsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vbrt::TextRead read =
      vbrt::readTextFile(vantrel::fuzz::file(data, size, "ZRXpresets.txt"), blocks::CBReadFile::kSizeLimit);
  if (read.failure) std::abort();
  std::vector<std::string> lines;
  for (std::string_view line : vbrt::splitLines(read.text)) lines.emplace_back(line);
  const vantrel::PresetsReading r = vantrel::parsePresets(lines);
  if (r.presets) {
    const auto& n = r.presets->numbers;
    for (float v : n)
      if (!std::isfinite(v)) std::abort();
    // Every high limit at or above its low one, and factors with a reciprocal.
    for (int pair = 0; pair < 7; ++pair)
      if (!(n[size_t(2 * pair)] >= n[size_t(2 * pair + 1)])) std::abort();
    for (float f : {n[12], n[13]})
      if (!(f > 0) || !std::isfinite(1.0f / f)) std::abort();
  } else if (r.problem.line < 1 || r.problem.what.size() > 1200) {
    std::abort();
  }
  return 0;
}
