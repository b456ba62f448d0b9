#include "platform/outside/WriteDataqFile.h"

#include <stdio_ext.h>
#include <unistd.h>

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

std::vector<unsigned char> WriteDataqFile::header() const {
  std::vector<unsigned char> h(kHeaderBytes, 0);
  h[0] = static_cast<unsigned char>(channels_.size());  // fewer than 32 channels: bits 0 to 4
  h[4] = kChannelTableOffset;
  h[5] = kChannelEntryBytes;
  put16(h, 6, kHeaderBytes);
  put32(h, 8, dataBytes_);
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

bool WriteDataqFile::writeAt(long offset, const void* data, size_t size) {
  if (std::fseek(file_, offset, SEEK_SET) != 0) return false;
  return std::fwrite(data, 1, size, file_) == size;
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
  // "x": never replaces a file that appeared since the test above.
  std::FILE* f = std::fopen(path.c_str(), "wbx");
  if (f == nullptr) {
    fail(errno == EEXIST ? kFileExists : kCannotCreate, std::strerror(errno));
    return;
  }
  file_ = f;
  path_ = path.string();
  dataBytes_ = 0;
  openedAt_ = std::time(nullptr);
  const std::vector<unsigned char> h = header();
  const std::vector<unsigned char> t = trailer();
  if (!writeAt(0, h.data(), h.size()) || !writeAt(kHeaderBytes, t.data(), t.size()) ||
      std::fflush(file_) != 0) {
    const std::string reason = std::strerror(errno);
    std::fclose(file_);
    file_ = nullptr;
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
  std::vector<unsigned char> data(static_cast<size_t>(count) * 2);
  for (int32_t k = 0; k < count; ++k) {
    const auto v = static_cast<uint16_t>(codes[k]);
    data[2 * k] = static_cast<unsigned char>(v & 0xFF);
    data[2 * k + 1] = static_cast<unsigned char>(v >> 8);
  }
  // Data, then the trailer after it, then the header that makes both count: a file cut off
  // before the header is rewritten still opens as it stood after the previous block.
  const long at = kHeaderBytes + static_cast<long>(dataBytes_);
  const std::vector<unsigned char> t = trailer();
  bool ok = writeAt(at, data.data(), data.size()) && writeAt(at + static_cast<long>(data.size()), t.data(), t.size()) &&
            std::fflush(file_) == 0;
  if (ok) {
    dataBytes_ += static_cast<uint32_t>(data.size());
    const std::vector<unsigned char> h = header();
    ok = writeAt(0, h.data(), h.size()) && std::fflush(file_) == 0;
  }
  if (!ok) {
    const std::string reason = std::strerror(errno ? errno : EIO);
    restore();
    stop();
    fail(kWriteFailed, reason);
  }
}

void WriteDataqFile::restore() {
  // A block the file system took only in part has overwritten the trailer: the file goes back
  // to how it stood after the last whole block, which it had room for then. What stdio still
  // holds of the failed block is dropped, so the close cannot write it after all.
  __fpurge(file_);
  std::clearerr(file_);
  const long end = kHeaderBytes + static_cast<long>(dataBytes_);
  const std::vector<unsigned char> t = trailer();
  if (::ftruncate(::fileno(file_), end + static_cast<long>(t.size())) == 0 && writeAt(end, t.data(), t.size()))
    std::fflush(file_);
}

void WriteDataqFile::stop() {
  if (!recording()) return;
  runtime_.unregisterOpenFile(this);
  const std::vector<unsigned char> h = header();
  writeAt(0, h.data(), h.size());
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace outside
