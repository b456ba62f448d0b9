#pragma once
// A reader of WinDaq (CODAS) data files, written from the format's public description and
// independent of the program's writer: what the recordings must look like to other readers.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::test {

struct WdqChannel {
  std::string annotation;  // the channel's name
  double slope = 0;        // calibration: value = slope x (code / 4) + intercept
  double intercept = 0;
  int physical = 0;
};

struct WdqFile {
  int channelCount = 0;
  double secondsPerSample = 0;  // between two samples of one channel
  bool highResolution = false;
  std::vector<WdqChannel> channels;
  std::vector<int16_t> codes;  // interleaved, record after record
  int64_t records() const { return channelCount == 0 ? 0 : static_cast<int64_t>(codes.size()) / channelCount; }
  int16_t code(int64_t record, int channel) const { return codes[record * channelCount + channel]; }
  double value(int64_t record, int channel) const;
};

// Nothing when the bytes are not a well-formed file: too short, a channel table or data past
// the end, a header that does not end with the format's end mark, or a sample interval or
// waveform compression factor that is not above 0 (WinDaq refuses those).
std::optional<WdqFile> parseWdq(const std::vector<unsigned char>& bytes);
std::optional<WdqFile> readWdq(const std::filesystem::path& path);
// A file cut off between a block's codes, written with the trailer behind them, and the header
// that counts them: read as it will be once its header counts `blockBytes` more bytes of codes.
// Nothing when the file does not stand so.
std::optional<WdqFile> readWdqAwaitingHeader(const std::filesystem::path& path, uint32_t blockBytes);

}  // namespace vantrel::test
