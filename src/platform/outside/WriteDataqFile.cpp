#include "platform/outside/WriteDataqFile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace outside {
namespace {

// Header layout of the format (little-endian throughout).
constexpr int kChannelTableOffset = 110;
constexpr int kChannelEntryBytes = 36;
constexpr int kHeaderBytes = kChannelTableOffset + WriteDataqFile::kMaxChannels * kChannelEntryBytes + 2;
constexpr uint16_t kHeaderEnd = 0x8001;
constexpr uint16_t kHighResolution = 0x0002;  // codes are whole 16-bit values

void put16(std::vector<unsigned char>& b, size_t at, uint16_t v) {
  b[at] = static_cast<unsigned char>(v & 0xFF);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}
void put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + k] = static_cast<unsigned char>((v >> (8 * k)) & 0xFF);
}
template <class T>
void putRaw(std::vector<unsigned char>& b, size_t at, T v) {
  static_assert(std::endian::native == std::endian::little, "the format is little-endian");
  std::memcpy(&b[at], &v, sizeof v);
}

}  // namespace

WriteDataqFile::WriteDataqFile(core::Runtime& runtime) : runtime_(runtime) {}

WriteDataqFile::~WriteDataqFile() { stop(); }

WriteDataqFile::Channel& WriteDataqFile::channel(int32_t index) {
  if (channels_.size() <= static_cast<size_t>(index)) channels_.resize(index + 1);
  return channels_[index];
}

void WriteDataqFile::setChannelName(int32_t channel, std::string name) {
  if (channel < 0 || channel >= kMaxChannels) return;
  // A name is one annotation of the trailer, ended by a NUL: it cannot hold one itself.
  name.erase(std::find(name.begin(), name.end(), '\0'), name.end());
  this->channel(channel).name = std::move(name);
}

void WriteDataqFile::setChannelScale(int32_t channel, double low, double high) {
  if (channel < 0 || channel >= kMaxChannels) return;
  Channel& c = this->channel(channel);
  c.low = low;
  c.high = high;
}

void WriteDataqFile::fail(int32_t code, std::string reason) {
  lastError_ = std::move(reason);
  if (onWriterError) onWriterError(code);
}

std::vector<unsigned char> WriteDataqFile::header(uint32_t dataBytes) const {
  std::vector<unsigned char> h(kHeaderBytes, 0);
  h[0] = static_cast<unsigned char>(channels_.size());  // fewer than 32 channels: bits 0 to 4
  h[4] = kChannelTableOffset;
  h[5] = kChannelEntryBytes;
  put16(h, 6, kHeaderBytes);
  put32(h, 8, dataBytes);
  put32(h, 12, 0);  // no event markers
  put16(h, 16, static_cast<uint16_t>(trailer().size()));
  putRaw(h, 28, 1.0 / sampleRate_);  // seconds between two samples of one channel
  put32(h, 36, static_cast<uint32_t>(openedAt_));
  put32(h, 40, static_cast<uint32_t>(std::time(nullptr)));
  // Waveform compression factor: 1 shows every sample. WinDaq refuses a file whose factor is
  // not above 0 ("Illegal header value 44 bytes from the start of the file").
  put32(h, 44, 1);
  put16(h, 100, kHighResolution);
  for (size_t k = 0; k < channels_.size(); ++k) {
    const size_t at = kChannelTableOffset + k * kChannelEntryBytes;
    const Channel& c = channels_[k];
    putRaw(h, at, 1.0f);   // display slope
    putRaw(h, at + 4, 0.0f);  // display intercept
    // value = slope x (code / 4) + intercept: the reader's calibration, in units of a quarter code.
    const double half = (c.high - c.low) / 2;
    putRaw(h, at + 8, 4.0 * half / 32767.0);
    putRaw(h, at + 16, c.low + half);
    h[at + 31] = 1;  // sample rate divisor
    h[at + 32] = static_cast<unsigned char>(k + 1);  // physical channel
  }
  put16(h, kHeaderBytes - 2, kHeaderEnd);
  return h;
}

std::vector<unsigned char> WriteDataqFile::trailer() const {
  std::vector<unsigned char> t;
  for (const Channel& c : channels_) {
    t.insert(t.end(), c.name.begin(), c.name.end());
    t.push_back(0);
  }
  return t;
}

void WriteDataqFile::start() {
  if (recording()) stop();
  lastError_.clear();
  if (channels_.empty() || !(sampleRate_ > 0)) {
    fail(kBadSetup, "no channel is set up, or the sample rate is not above 0");
    return;
  }
  const std::filesystem::path path = runtime_.paths().toNative(fileName_);
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    fail(kFileExists, "the file already exists");
    return;
  }
  // Never replaces a file that appeared since the test above.
  if (!file_.open(path, core::DiskFile::Mode::CreateNew, core::DiskFile::Sync::Later)) {
    fail(file_.error() == EEXIST ? kFileExists : kCannotCreate, std::strerror(file_.error()));
    return;
  }
  dataBytes_ = 0;
  openedAt_ = std::time(nullptr);
  std::vector<unsigned char> first = header(dataBytes_);
  const std::vector<unsigned char> t = trailer();
  first.insert(first.end(), t.begin(), t.end());
  if (!file_.writeAt(0, first.data(), first.size()) || !file_.sync()) {
    const std::string reason = std::strerror(file_.error());
    file_.close();
    fail(kCannotCreate, reason);
    return;
  }
  runtime_.registerOpenFile(this);
}

void WriteDataqFile::writeBlock(int32_t count, const int16_t* codes) {
  if (!recording()) {
    fail(kNotRecording, "the writer is not recording");
    return;
  }
  const auto perRecord = static_cast<int32_t>(channels_.size());
  if (count < 0 || count % perRecord != 0 || (count > 0 && codes == nullptr)) {
    fail(kBadBlock, "the block does not hold whole records");
    return;
  }
  if (count == 0) return;
  std::vector<unsigned char> out(static_cast<size_t>(count) * 2);
  for (int32_t k = 0; k < count; ++k) {
    const auto v = static_cast<uint16_t>(codes[k]);
    out[2 * k] = static_cast<unsigned char>(v & 0xFF);
    out[2 * k + 1] = static_cast<unsigned char>(v >> 8);
  }
  const auto blockBytes = static_cast<uint32_t>(out.size());
  const std::vector<unsigned char> t = trailer();
  out.insert(out.end(), t.begin(), t.end());
  // The codes and the trailer behind them in one write, then at once the header that counts
  // them; the sync comes after both, as a sync between them would hold the file in its
  // unreadable moment for the sync's whole time. Only then does the next block begin.
  const std::vector<unsigned char> h = header(dataBytes_ + blockBytes);
  bool ok = file_.writeAt(kHeaderBytes + int64_t(dataBytes_), out.data(), out.size()) &&
            file_.writeAt(0, h.data(), h.size());
  if (ok) dataBytes_ += blockBytes;
  ok = ok && file_.sync();
  if (!ok) {
    const std::string reason = std::strerror(file_.error());
    restore();
    stop();
    fail(kWriteFailed, reason);
  }
}

void WriteDataqFile::restore() {
  // A block the file system took only in part has overwritten the trailer: the file goes back
  // to how it stood after the last whole block, which it had room for then. The trailer goes
  // back first, so the header finds it again, then the header, then the failed block's rest.
  const int64_t end = kHeaderBytes + int64_t(dataBytes_);
  const std::vector<unsigned char> t = trailer();
  const std::vector<unsigned char> h = header(dataBytes_);
  if (file_.writeAt(end, t.data(), t.size()) && file_.writeAt(0, h.data(), h.size()))
    file_.truncate(end + int64_t(t.size()));
  file_.sync();
}

void WriteDataqFile::stop() {
  if (!recording()) return;
  runtime_.unregisterOpenFile(this);
  const std::vector<unsigned char> h = header(dataBytes_);
  file_.writeAt(0, h.data(), h.size());
  file_.sync();
  file_.close();
}

}  // namespace outside
