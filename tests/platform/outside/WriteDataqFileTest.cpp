/*
 * Drives a WriteDataqFile on the fixture's drive and reads the result back with readWdq, comparing
 * rate, scales, names and codes with the values put in. The fixture sets the file name, sample
 * rate and channels first, because start works from that setup; each test then starts, writes
 * blocks of whole records and ends the recording in its own way. Codes come from a formula of
 * record and channel, so expected values are computed again at the check. Reported error codes
 * collect in one list, which shows both which error came and how often.
 */
#include "platform/outside/WriteDataqFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/VirtualLoop.h"
#include "support/FileSizeLimit.h"
#include "support/DriveRuntime.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDrive.h"
#include "support/WdqReader.h"

namespace {

namespace fs = std::filesystem;
using outside::WriteDataqFile;
using vantrel::test::readWdq;

// The trend recording's channels: name and full scale.
struct ChannelSetup {
  const char* name;
  double fullScale;
};
constexpr ChannelSetup kTrendChannels[] = {{"Sub#", 20}, {"Fmkr", 50}, {"Err", 9},   {" %O2", 100}, {"HR", 900},
                                           {"BrR", 600}, {"PDst", 1600}, {"BDst", 1600}, {"Act", 2},  {"Temp", 150}};
// Must equal the number of entries in kTrendChannels: the loops index that table up to this count,
// and one record is this many codes.
constexpr int kChannels = 10;

struct WinDaqWriter : ::testing::Test, vantrel::test::DriveRuntime {
  // Built from the runtime of the DriveRuntime base. Bases are constructed before members and
  // destroyed after them, so the runtime outlives the writer.
  WriteDataqFile writer{runtime};
  std::vector<int32_t> errors;
  const char* name = "C:\\Windaq\\5windaq 122626101500.wdq";

  void SetUp() override {
    writer.onWriterError = [this](int32_t code) { errors.push_back(code); };
    writer.setFileName(name);
    writer.setSampleRate(5);
    for (int k = 0; k < kChannels; ++k) {
      writer.setChannelName(k, kTrendChannels[k].name);
      writer.setChannelScale(k, 0, kTrendChannels[k].fullScale);
    }
  }
  // Record r, channel k: a code that differs everywhere and covers both ends of the range.
  static int16_t codeAt(int r, int k) {
    // Record 0 gives even channels the bottom of the scale and odd channels the top, so the
    // read-back test can check both ends of the calibration.
    if (r == 0) return k % 2 == 0 ? -32767 : 32767;
    // The remainder is 0 to 65535, so after subtracting 32768 each result fits an int16_t. Record
    // 59, channel 9: 57643 + 29709 = 87352, less 65536 is 21816, giving -10952.
    return static_cast<int16_t>((r * 977 + k * 3301) % 65536 - 32768);
  }
  // Interleaved as the writer takes them: all channels of one record, then the next record.
  // block(4, 1) is the ten codes of record 4.
  std::vector<int16_t> block(int firstRecord, int records) const {
    std::vector<int16_t> codes;
    for (int r = firstRecord; r < firstRecord + records; ++r)
      for (int k = 0; k < kChannels; ++k) codes.push_back(codeAt(r, k));
    return codes;
  }
  // Record numbers restart at 0 with each call, so a second call repeats the codes of the first
  // instead of continuing them.
  void writeBlocks(int blocks, int recordsPerBlock) {
    for (int b = 0; b < blocks; ++b) {
      const std::vector<int16_t> codes = block(b * recordsPerBlock, recordsPerBlock);
      writer.writeBlock(static_cast<int32_t>(codes.size()), codes.data());
    }
  }
};

TEST_F(WinDaqWriter, ReadsBackChannelsRateAndEveryCode) {
  writer.start();
  writeBlocks(6, 4);
  writer.stop();
  ASSERT_TRUE(errors.empty());

  const auto file = readWdq(drive.native(name));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->channelCount, kChannels);
  EXPECT_DOUBLE_EQ(1.0 / file->secondsPerSample, 5.0);
  // Six blocks of four records. An ASSERT, since the loops below index records up to 23.
  ASSERT_EQ(file->records(), 24);
  for (int k = 0; k < kChannels; ++k) {
    EXPECT_EQ(file->channels[k].annotation, kTrendChannels[k].name);
    EXPECT_EQ(file->channels[k].physical, k + 1);
    // The scale: the lowest code reads as 0, the highest as the full scale.
    EXPECT_NEAR(file->value(0, k), k % 2 == 0 ? 0.0 : kTrendChannels[k].fullScale, 1e-9 * kTrendChannels[k].fullScale);
  }
  for (int r = 0; r < 24; ++r)
    for (int k = 0; k < kChannels; ++k) ASSERT_EQ(file->code(r, k), codeAt(r, k)) << "record " << r << " channel " << k;
}

TEST_F(WinDaqWriter, CentreAndHalfCodesReadAsTheirValues) {
  writer.start();
  // Temperature channel: 0 is its centre 75; -16384 is about 37.5.
  std::vector<int16_t> codes(kChannels, 0);
  codes[9] = -16384;
  writer.writeBlock(kChannels, codes.data());
  writer.stop();
  const auto file = readWdq(drive.native(name));
  ASSERT_TRUE(file.has_value());
  EXPECT_DOUBLE_EQ(file->value(0, 4), 450.0);
  // With -32767 as 0 and 32767 as 150, the code -16384 gives 16383 / 65534 x 150 = 37.4989, hence
  // the tolerance of 0.002. Code 0 is the exact middle of the range, so the heart rate channel
  // above must read 450 exactly.
  EXPECT_NEAR(file->value(0, 9), 37.5, 0.002);
}

TEST_F(WinDaqWriter, AFileCutOffAfterThreeBlocksOpensWithThem) {
  writer.start();
  writeBlocks(3, 20);
  // The writing stops here as a killed program's would: the file is never stopped.
  const auto file = readWdq(drive.native(name));
  ASSERT_TRUE(file.has_value());
  // All three blocks are readable while the writer still has the file open, so writeBlock itself
  // must bring the file up to date; nothing may wait for stop.
  EXPECT_EQ(file->records(), 60);
  EXPECT_EQ(file->code(59, 9), codeAt(59, 9));
  // Names are stored behind the data, so reading one here shows that the trailer too is in place
  // after each block.
  EXPECT_EQ(file->channels[3].annotation, " %O2");
}

TEST_F(WinDaqWriter, AnExistingFileRaisesCode80AndIsLeftAlone) {
  { std::ofstream(drive.native(name)) << "earlier"; }
  writer.start();
  // Comparing the whole list also proves that the error was raised once.
  EXPECT_EQ(errors, std::vector<int32_t>{WriteDataqFile::kFileExists});
  EXPECT_FALSE(writer.recording());
  std::ifstream in(drive.native(name));
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "earlier");

  // Deleted and started again, as the recording does on code 80.
  fs::remove(drive.native(name));
  errors.clear();
  writer.start();
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(writer.recording());
}

TEST_F(WinDaqWriter, RefusalsRaiseTheirCodeAndLeaveNoFile) {
  const std::vector<int16_t> record = block(0, 1);
  struct Case {
    // Each act gets a fresh writer that is already set up, and spoils one thing or calls out of
    // order.
    const char* what;
    std::function<void(WriteDataqFile&)> act;
    int32_t code;
  };
  const Case cases[] = {
      {"folder missing",
       [](WriteDataqFile& w) {
         w.setFileName("C:\\NoSuchFolder\\x.wdq");
         w.start();
       },
       WriteDataqFile::kCannotCreate},
      {"block before start", [&](WriteDataqFile& w) { w.writeBlock(kChannels, record.data()); },
       WriteDataqFile::kNotRecording},
      {"rate of 0",
       [](WriteDataqFile& w) {
         w.setSampleRate(0);
         w.start();
       },
       WriteDataqFile::kBadSetup},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors.clear();
    WriteDataqFile w(runtime);
    // Shares the fixture's handler, so errors of this local writer land in the same list. The
    // fixture's own writer is never started here and cannot create the file checked below.
    w.onWriterError = writer.onWriterError;
    w.setFileName(name);
    w.setSampleRate(5);
    w.setChannelName(0, "Sub#");
    c.act(w);
    EXPECT_EQ(errors, std::vector<int32_t>{c.code});
    EXPECT_FALSE(w.lastError().empty());
    EXPECT_FALSE(w.recording());
    EXPECT_FALSE(fs::exists(drive.native(name)));
  }
}

TEST_F(WinDaqWriter, PartOfARecordIsRefusedAndTheFileKeepsItsBlocks) {
  writer.start();
  writeBlocks(1, 4);
  // Nine codes are not a multiple of ten channels. The temporary vector lives until the end of
  // this statement, so the pointer holds for the call.
  writer.writeBlock(kChannels - 1, block(4, 1).data());
  EXPECT_EQ(errors, std::vector<int32_t>{WriteDataqFile::kBadBlock});
  // Accepted because a bad block, unlike a failed write, does not stop the recording: 4 + 4
  // records are expected below.
  writeBlocks(1, 4);
  writer.stop();
  const auto file = readWdq(drive.native(name));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->records(), 8);
}

TEST_F(WinDaqWriter, EndingTheProgramLeavesTheFileComplete) {
  writer.start();
  writeBlocks(2, 4);
  EXPECT_EQ(runtime.openFileCount(), 1u);
  // Ends the program without a call to stop. By the time the exception arrives the runtime must
  // already have ended the recording.
  EXPECT_THROW(runtime.endProgram(0), core::ProgramEnded);
  EXPECT_FALSE(writer.recording());
  const auto file = readWdq(drive.native(name));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->records(), 8);
}

// A disk that fills during a block: the block is refused with code 82, the recording stops,
// and the file opens with every block before it, its channel names intact, whether the limit
// falls in the block's codes or in the trailer written after them.
TEST_F(WinDaqWriter, ABlockThatDoesNotFitLeavesTheFileAsItStoodBefore) {
  constexpr int kRecords = 20;
  constexpr size_t kBlockBytes = kRecords * kChannels * 2;
  writer.start();
  writeBlocks(3, kRecords);
  // Taken while still recording, since this is the state the failed fourth block must fall back
  // to.
  const size_t afterThree = fs::file_size(drive.native(name));
  writer.stop();
  // The fourth block would grow the file by its codes alone (the trailer moves behind them).
  for (size_t room : {kBlockBytes / 2 + 1, kBlockBytes - 7}) {
    SCOPED_TRACE(room);
    // The file of the previous round must go first, or start would refuse it as existing.
    fs::remove(drive.native(name));
    errors.clear();
    writer.start();
    {
      vantrel::test::FileSizeLimit limit(afterThree + room);
      // The first three blocks fit under the limit and only the fourth fails, so one error is
      // expected.
      writeBlocks(4, kRecords);
      EXPECT_EQ(errors, std::vector<int32_t>{WriteDataqFile::kWriteFailed});
      EXPECT_FALSE(writer.recording());
      EXPECT_FALSE(writer.lastError().empty());
    }
    // What was written of the fourth block is cut away again, and the names it overwrote are back
    // in their old place.
    EXPECT_EQ(fs::file_size(drive.native(name)), afterThree);
    const auto file = readWdq(drive.native(name));
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->records(), 3 * kRecords);
    for (int r = 0; r < 3 * kRecords; ++r)
      for (int k = 0; k < kChannels; ++k) ASSERT_EQ(file->code(r, k), codeAt(r, k)) << r << " " << k;
    ASSERT_EQ(file->channels.size(), size_t(kChannels));
    for (int k = 0; k < kChannels; ++k) EXPECT_EQ(file->channels[size_t(k)].annotation, kTrendChannels[k].name);
  }
}

}  // namespace
