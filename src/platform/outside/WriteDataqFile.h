#pragma once
// The WinDaq file writer: records blocks of 16-bit codes on named, scaled channels into a
// WinDaq (CODAS) data file (.wdq), so the recordings open in the WinDaq tools and in the
// readers that users of that format have.
//
// The file is a 1156-byte header (room for 29 channels), the interleaved codes, and a trailer
// holding each channel's name as its annotation. Every block is two writes, then a sync: its
// codes with the trailer after them, over the old trailer, then the header that counts them. A
// file cut off (a kill, a power loss) opens with every block before, except between those two
// writes, when the old header finds codes where its trailer was: the format allows no order
// without such a moment, since the header and the trailer sit at the file's two ends.
// A block that fails to write (a full disk) leaves the file as it stood after the block before.
//
// Codes are stored whole (the "high resolution" form): a reader takes a channel's value as
// low + (high - low) / 2 * (1 + code / 32767), so -32767 reads as the low end of the channel's
// scale, 0 as its centre and 32767 as its high end.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/DiskFile.h"
#include "platform/core/Runtime.h"

namespace outside {

class WriteDataqFile final : public core::OpenFile {
 public:
  // Codes of the error event. 80 is the one callers act on: the file already exists and was
  // left untouched (delete it and start again to replace it).
  static constexpr int32_t kFileExists = 80;
  static constexpr int32_t kCannotCreate = 81;    // the file could not be created
  static constexpr int32_t kWriteFailed = 82;     // a write failed; the recording is stopped
  static constexpr int32_t kNotRecording = 83;    // a block arrived while not started
  static constexpr int32_t kBadBlock = 84;        // a count that is not whole records
  static constexpr int32_t kBadSetup = 85;        // no channel, or a rate that is not above 0
  static constexpr int kMaxChannels = 29;

  explicit WriteDataqFile(core::Runtime& runtime);
  ~WriteDataqFile() override;
  WriteDataqFile(const WriteDataqFile&) = delete;
  WriteDataqFile& operator=(const WriteDataqFile&) = delete;

  // A Windows path as the system names it, or a native one. Takes effect at the next start.
  void setFileName(std::string name) { fileName_ = std::move(name); }
  const std::string& fileName() const { return fileName_; }
  // Samples per second on each channel.
  void setSampleRate(double perChannel) { sampleRate_ = perChannel; }
  // Channels 0 to 28; setting channel k makes channels 0 to k part of the recording. Setting a
  // channel outside that range does nothing.
  void setChannelName(int32_t channel, std::string name);
  void setChannelScale(int32_t channel, double low, double high);

  // Creates the file and writes its header. Raises the error event instead when the file
  // exists (80), cannot be created (81) or the set-up is unusable (85); nothing is written then.
  void start();
  // `count` codes, record after record, each record's codes in channel order.
  void writeBlock(int32_t count, const int16_t* codes);
  // Brings the file up to date and closes it. Stopping a stopped writer does nothing.
  void stop();
  bool recording() const { return file_.isOpen(); }

  // The end of the program: the file is left complete with everything written so far.
  void close() override { stop(); }

  // The error event: its code, with the reason readable through lastError() meanwhile.
  std::function<void(int32_t code)> onWriterError;
  const std::string& lastError() const { return lastError_; }

 private:
  struct Channel {
    std::string name;
    double low = 0;
    double high = 0;
  };
  Channel& channel(int32_t index);
  void fail(int32_t code, std::string reason);
  // The header of a file holding `dataBytes` bytes of codes.
  std::vector<unsigned char> header(uint32_t dataBytes) const;
  std::vector<unsigned char> trailer() const;
  void restore();

  core::Runtime& runtime_;
  std::string fileName_;
  double sampleRate_ = 1;
  std::vector<Channel> channels_;
  core::DiskFile file_;
  uint32_t dataBytes_ = 0;
  int64_t openedAt_ = 0;
  std::string lastError_;
};

}  // namespace outside
