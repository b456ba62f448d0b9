// The bytes of a written WinDaq file against DATAQ's published CODAS layout, element by element,
// read here without any WinDaq reader of ours: a misreading shared by the writer and the test
// reader would pass every read-back test, not this one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/VirtualLoop.h"
#include "platform/outside/WriteDataqFile.h"
#include "support/DriveRuntime.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDrive.h"

namespace {

using outside::WriteDataqFile;
using Bytes = std::vector<unsigned char>;

uint64_t le(const Bytes& b, size_t at, int size) {
  uint64_t v = 0;
  for (int k = size - 1; k >= 0; --k) v = (v << 8) | b.at(at + size_t(k));
  return v;
}
double leDouble(const Bytes& b, size_t at) {
  const uint64_t bits = le(b, at, 8);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

constexpr const char* kNames[] = {"Sub#", "Fmkr", "Err", " %O2", "HR", "BrR", "PDst", "BDst", "Act", "Temp"};
constexpr double kFullScale[] = {20, 50, 9, 100, 900, 600, 1600, 1600, 2, 150};
constexpr int kChannels = 10;
constexpr int kRecords = 2;

struct WinDaqLayout : ::testing::Test, vantrel::test::DriveRuntime {
  Bytes file;

  void SetUp() override {
    WriteDataqFile writer(runtime);
    writer.setFileName("C:\\Windaq\\layout.wdq");
    writer.setSampleRate(5);
    for (int k = 0; k < kChannels; ++k) {
      writer.setChannelName(k, kNames[k]);
      writer.setChannelScale(k, 0, kFullScale[k]);
    }
    writer.start();
    std::vector<int16_t> codes;
    for (int r = 0; r < kRecords; ++r)
      for (int k = 0; k < kChannels; ++k) codes.push_back(int16_t(r == 0 ? -32767 + k : 32767 - 256 * k));
    writer.writeBlock(int32_t(codes.size()), codes.data());
    writer.stop();
    std::ifstream in(drive.native("C:\\Windaq\\layout.wdq"), std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

// Header elements at their byte offsets, with the values the description gives them for ten
// channels of two records at 5 samples a second.
TEST_F(WinDaqLayout, HeaderElementsHoldWhatTheFormatDescriptionAsks) {
  constexpr size_t kHeader = 112 + 36 * 29;  // fixed part, 29 channel entries, the end mark
  constexpr size_t kData = kRecords * kChannels * 2;
  constexpr size_t kAnnotations = 45;        // the ten names, each ended by a null
  ASSERT_EQ(file.size(), kHeader + kData + kAnnotations);
  struct Element {
    const char* what;
    size_t at;
    int size;
    uint64_t expected;
  };
  const Element elements[] = {
      {"1: channels acquired (bits 0-4), byte 1 clear below 144 channels", 0, 2, 10},
      {"3: offset of the channel information", 4, 1, 110},
      {"4: bytes per channel information entry", 5, 1, 36},
      {"5: bytes in the header", 6, 2, kHeader},
      {"6: ADC data bytes", 8, 4, kData},
      {"7: event marker bytes in the trailer", 12, 4, 0},
      {"8: annotation bytes, one null per channel", 16, 2, kAnnotations},
      {"16: waveform compression factor, 1 = every sample", 44, 4, 1},
      {"35: the header's end mark 8001H", kHeader - 2, 2, 0x8001},
  };
  for (const Element& e : elements) EXPECT_EQ(le(file, e.at, e.size), e.expected) << "element " << e.what;
  // Element 13: seconds between two samples of a channel, 1 / (throughput / channels).
  EXPECT_DOUBLE_EQ(leDouble(file, 28), 1.0 / 5);
  // Element 27: bit 1 marks 16-bit (HiRes) codes, bit 14 a packed file.
  EXPECT_EQ(le(file, 100, 2) & 0x4002, 0x0002u);
  // Elements 14 and 15: opened and written, seconds since 1970, in that order.
  EXPECT_GT(le(file, 36, 4), 0u);
  EXPECT_LE(le(file, 36, 4), le(file, 40, 4));
}

// Each channel's calibration turns a HiRes code into m x code / 4 + b, so -32767 must read as
// the bottom of its scale and 32767 as the top; the data are interleaved record after record
// and the trailer holds the names in channel order.
TEST_F(WinDaqLayout, ChannelEntriesDataAndTrailerFollowTheDescription) {
  for (int k = 0; k < kChannels; ++k) {
    SCOPED_TRACE(kNames[k]);
    const size_t at = 110 + 36 * size_t(k);
    const double m = leDouble(file, at + 8);
    const double b = leDouble(file, at + 16);
    EXPECT_NEAR(m * -32767 / 4 + b, 0.0, 1e-12 * kFullScale[k]);
    EXPECT_NEAR(m * 32767 / 4 + b, kFullScale[k], 1e-12 * kFullScale[k]);
    EXPECT_EQ(le(file, at + 28, 2), 0u) << "only four bytes of the units tag are used";
    EXPECT_EQ(file[at + 32], k + 1) << "physical channel, numbered from 1";
  }
  constexpr size_t kData = 1156;
  for (int k = 0; k < kChannels; ++k) {
    EXPECT_EQ(int16_t(le(file, kData + 2 * size_t(k), 2)), -32767 + k);
    EXPECT_EQ(int16_t(le(file, kData + 2 * size_t(kChannels + k), 2)), 32767 - 256 * k);
  }
  const std::string trailer(file.begin() + kData + kRecords * kChannels * 2, file.end());
  EXPECT_EQ(trailer, std::string("Sub#\0Fmkr\0Err\0 %O2\0HR\0BrR\0PDst\0BDst\0Act\0Temp\0", 45));
}

}  // namespace
