/*
 * Decodes a WinDaq recording from raw bytes into channels, calibration and sample codes. Both file
 * readers load the whole file into memory and hand it to parseWdq, which checks the header's sizes
 * before following any offset taken from them. A file whose header does not yet count its last
 * block is patched in memory only and parsed a second time. Every failure comes back as an empty
 * optional, not an exception.
 */
#include "support/WdqReader.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace vantrel::test {
namespace {

// Builds the value from the highest byte down, so bytes 34 12 give 0x1234 whatever the host's byte
// order. The caller must ensure at + bytes stays inside b.
uint32_t le(const std::vector<unsigned char>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | b[at + k];
  return v;
}
double leDouble(const std::vector<unsigned char>& b, size_t at) {
  uint64_t bits = 0;
  for (int k = 7; k >= 0; --k) bits = (bits << 8) | b[at + k];
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

}  // namespace

double WdqFile::value(int64_t record, int channel) const {
  const int16_t c = code(record, channel);
  // Without high resolution the low two bits are dropped before scaling: code 7 counts as 1, but
  // as 1.75 with it.
  const double counts = highResolution ? c * 0.25 : static_cast<double>(c >> 2);
  return channels[channel].slope * counts + channels[channel].intercept;
}

std::optional<WdqFile> parseWdq(const std::vector<unsigned char>& b) {
  if (b.size() < 112) return std::nullopt;
  WdqFile f;
  // Element 1: channels in bits 0 to 4 unless byte 1 says more than 144 channels are possible.
  f.channelCount = b[1] != 0 ? b[0] : (b[0] & 31);
  const size_t tableOffset = b[4];
  const size_t entryBytes = b[5];
  const size_t headerBytes = le(b, 6, 2);
  const uint64_t dataBytes = le(b, 8, 4);
  const uint64_t eventBytes = le(b, 12, 4);
  const size_t annotationBytes = le(b, 16, 2);
  f.secondsPerSample = leDouble(b, 28);
  f.highResolution = (le(b, 100, 2) & 0x0002) != 0;
  // WinDaq itself refuses a sample interval or a waveform compression factor that is not above 0.
  const auto compression = static_cast<int32_t>(le(b, 44, 4));
  // Written as a negation so that a NaN interval is refused too.
  if (!(f.secondsPerSample > 0) || compression <= 0) return std::nullopt;
  // The headerBytes < 2 test must precede the subtractions, which would wrap around in size_t. An
  // entry needs 33 bytes because the last field read is the byte at offset 32.
  if (f.channelCount == 0 || entryBytes < 33 || headerBytes > b.size() || headerBytes < 2 ||
      tableOffset + f.channelCount * entryBytes > headerBytes - 2 || le(b, headerBytes - 2, 2) != 0x8001)
    return std::nullopt;
  if (headerBytes + dataBytes + eventBytes + annotationBytes > b.size()) return std::nullopt;
  // Two bytes per code, so only whole records pass.
  if (dataBytes % (2 * static_cast<uint64_t>(f.channelCount)) != 0) return std::nullopt;
  for (int k = 0; k < f.channelCount; ++k) {
    const size_t at = tableOffset + k * entryBytes;
    WdqChannel c;
    c.slope = leDouble(b, at + 8);
    c.intercept = leDouble(b, at + 16);
    c.physical = b[at + 32];
    f.channels.push_back(c);
  }
  for (uint64_t k = 0; k < dataBytes / 2; ++k) f.codes.push_back(static_cast<int16_t>(le(b, headerBytes + 2 * k, 2)));
  // The trailer: event markers, then one NUL-ended annotation per channel.
  size_t at = headerBytes + dataBytes + eventBytes;
  const size_t end = at + annotationBytes;
  for (auto& c : f.channels) {
    while (at < end && b[at] != 0) c.annotation.push_back(static_cast<char>(b[at++]));
    // The closing NUL is required even for an empty annotation.
    if (at >= end) return std::nullopt;
    ++at;
  }
  return f;
}

namespace {

std::vector<unsigned char> bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

std::optional<WdqFile> readWdq(const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) return std::nullopt;
  return parseWdq(bytesOf(path));
}

std::optional<WdqFile> readWdqAwaitingHeader(const std::filesystem::path& path, uint32_t blockBytes) {
  std::vector<unsigned char> b = bytesOf(path);
  // A file that already parses is not awaiting anything.
  if (b.size() < 12 || parseWdq(b)) return std::nullopt;
  const uint32_t counted = le(b, 8, 4) + blockBytes;
  for (int k = 0; k < 4; ++k) b[8 + k] = static_cast<unsigned char>((counted >> (8 * k)) & 0xFF);
  // The header's count is all that is missing: the file ends where the trailer behind the codes does.
  std::optional<WdqFile> f = parseWdq(b);
  // parseWdq tolerates surplus bytes after the trailer, so the exact length is checked here.
  if (!f || le(b, 6, 2) + counted + le(b, 12, 4) + le(b, 16, 2) != b.size()) return std::nullopt;
  return f;
}

}  // namespace vantrel::test
