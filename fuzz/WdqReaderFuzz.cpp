// The tests' WinDaq file reader: any bytes give a file whose every code and annotation lies
// inside the bytes, or nothing.
#include <cstdlib>
#include <vector>

#include "support/WdqReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<unsigned char> bytes(data, data + size);
  if (const auto file = vantrel::test::parseWdq(bytes)) {
    if (file->channelCount <= 0 || file->codes.size() * 2 > size) std::abort();
    for (int64_t r = 0; r < file->records(); ++r)
      for (int k = 0; k < file->channelCount; ++k) (void)file->value(r, k);
  }
  return 0;
}
