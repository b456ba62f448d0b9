// Both trend files recorded at once and the disk cut after every one of the writes that three
// blocks take, as a kill or a power cut would cut it: at every cut both files read with the
// records of every block whose writing had finished, each as it was stored, and nothing of a
// record that was not.
//
// Each cut leaves a note, cut.txt, on its drive; with VANTREL_KEEP_DRIVE set the drives stay, and
// scripts/check_wdq.py --cuts reads every one of them with an outside reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "monitor/Form4.h"
#include "monitor/Form8.h"
#include "monitor/TrendRecording.h"
#include "platform/core/DiskFile.h"
#include "platform/vbrt/TextFile.h"
#include "support/Harness.h"
#include "support/TrendText.h"
#include "support/WdqReader.h"

namespace vantrel {
namespace {

using test::Harness;

constexpr int kBlock = 20;  // records a block at 15 a second
constexpr int kBlocks = 3;
constexpr int kChannels = 10;
constexpr uint32_t kBlockBytes = kBlock * kChannels * 2;
const char* const kText = "C:\\zar\\Kavid Text Files\\cut.txt";
const char* const kWindaq = "C:\\Windaq\\cut.wdq";

// Record r as the hub would store it, every value exact at the text's rounding and different
// from one record to the next; in WinDaq channel order, with each channel's full scale.
struct Value {
  int textField;
  double fullScale;
  double (*at)(int r);
};
const Value kValues[kChannels] = {
    {2, 20, [](int r) { return 1.0 + r % 16; }},            {3, 50, [](int r) { return double(r % 51); }},
    {4, 9, [](int r) { return double(r % 10); }},           {5, 100, [](int r) { return 70 + (r % 60) * 0.5; }},
    {6, 900, [](int r) { return 200.0 + r % 700; }},        {7, 600, [](int r) { return 50.0 + r % 500; }},
    {8, 1600, [](int r) { return (r % 160) * 10 + 0.5; }},  {9, 1600, [](int r) { return (r % 80) * 20 + 0.5; }},
    {10, 2, [](int r) { return double(r % 2); }},           {11, 150, [](int r) { return 30 + (r % 20) * 0.5; }},
};

// Where a run stands in writes: how many the disk had taken once each step was done.
struct Marks {
  uint64_t textStarted = 0, windaqStarted = 0;
  std::vector<uint64_t> textBlock, windaqBlock;
  uint64_t stopped = 0;
};

struct Recording {
  Harness h{test::simulatedBoards()};

  // Starts both recordings, writes kBlocks blocks and stops; the writes of each step counted
  // from the start.
  Marks run() {
    Globals& g = h.sys.Globals;
    Marks m;
    const uint64_t base = core::DiskCut::writesTaken();
    const auto now = [&] { return core::DiskCut::writesTaken() - base; };
    h.sys.Form4.Show();
    h.press(h.sys.Form4.Command10);
    h.click(h.sys.Form8.Option3);
    h.dialogs.queueSave(std::string(kText));
    h.press(h.sys.Form8.Command1);
    m.textStarted = now();
    h.sys.Form8.Show();
    h.dialogs.queueSave(std::string(kWindaq));
    h.press(h.sys.Form8.Command2);
    m.windaqStarted = now();
    for (int b = 0; b < kBlocks; ++b) {
      for (int k = 0; k < kBlock; ++k) store(b * kBlock + k);
      // What the hub does with a full block: the text file first, then the WinDaq file.
      if (g.TextRecordingActive) WriteTextTrendBlock(h.sys);
      m.textBlock.push_back(now());
      if (g.WinDaqRecordingActive) WriteWindaqTrendBlock(h.sys);
      m.windaqBlock.push_back(now());
      g.TrendBlockCount = 0;
    }
    h.press(h.sys.Form4.Command10);
    m.stopped = now();
    return m;
  }

  void store(int r) {
    Globals& g = h.sys.Globals;
    TrendBlock& b = g.TrendBlock;
    const auto i = size_t(g.TrendBlockCount++);
    std::vector<float>* arrays[kChannels] = {&b.TrendBlockSubject, &b.TrendBlockMarker, &b.TrendBlockError,
                                             &b.TrendBlockSpO2,    &b.TrendBlockHR,     &b.TrendBlockBR,
                                             &b.TrendBlockPD,      &b.TrendBlockBD,     &b.TrendBlockActivity,
                                             &b.TrendBlockTemp};
    for (int k = 0; k < kChannels; ++k) (*arrays[k])[i] = float(kValues[k].at(r));
    b.TrendBlockID[i] = "cage " + std::to_string(r);
  }
};

// Blocks whose step had finished within the first `writes` writes.
int finished(const std::vector<uint64_t>& marks, uint64_t writes) {
  int n = 0;
  for (uint64_t m : marks) n += m <= writes ? 1 : 0;
  return n;
}

void checkText(const std::filesystem::path& file, int records) {
  std::ifstream in(file, std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(raw.size(), 2u);
  EXPECT_EQ(raw.substr(raw.size() - 2), "\r\n");
  const std::vector<std::string> lines = vbrt::readLines(file);
  ASSERT_EQ(lines.size(), size_t(3 + records));
  EXPECT_EQ(test::trendFields(lines[0]).size(), 14u);
  for (int r = 0; r < records; ++r) {
    const std::vector<std::string> f = test::trendFields(lines[size_t(3 + r)]);
    ASSERT_EQ(f.size(), 13u) << lines[size_t(3 + r)];
    EXPECT_EQ(f[1], "cage " + std::to_string(r));
    for (const Value& v : kValues) ASSERT_EQ(std::atof(f[size_t(v.textField)].c_str()), v.at(r)) << lines[size_t(3 + r)];
  }
}

void checkWindaq(const test::WdqFile& file, int records) {
  ASSERT_EQ(file.channelCount, kChannels);
  ASSERT_EQ(file.records(), records);
  EXPECT_EQ(file.channels[3].annotation, " %O2");
  EXPECT_EQ(file.channels[9].annotation, "Temp");
  for (int r = 0; r < records; ++r)
    for (int k = 0; k < kChannels; ++k)
      ASSERT_NEAR(file.value(r, k), kValues[k].at(r), kValues[k].fullScale / 65534.0) << "record " << r << " channel " << k;
}

struct ClearCut {
  ~ClearCut() { core::DiskCut::clear(); }
};

TEST(RecordingCuts, AfterEveryWriteBothFilesHoldTheFinishedBlocks) {
  Marks m;
  {
    Recording whole;
    m = whole.run();
    ASSERT_TRUE(whole.h.dialogs.messages().empty());
    checkText(whole.h.drive.native(kText), kBlocks * kBlock);
    const auto file = test::readWdq(whole.h.drive.native(kWindaq));
    ASSERT_TRUE(file.has_value());
    checkWindaq(*file, kBlocks * kBlock);
  }
  // The design under test: a text block is one write, a WinDaq block two.
  for (int b = 0; b < kBlocks; ++b) {
    const uint64_t before = b == 0 ? m.windaqStarted : m.windaqBlock[size_t(b - 1)];
    EXPECT_EQ(m.textBlock[size_t(b)] - before, 1u) << b;
    EXPECT_EQ(m.windaqBlock[size_t(b)] - m.textBlock[size_t(b)], 2u) << b;
  }

  for (uint64_t writes = 0; writes <= m.stopped; ++writes) {
    SCOPED_TRACE("cut after " + std::to_string(writes) + " writes");
    Recording cut;
    ClearCut clear;
    core::DiskCut::after(writes);
    cut.run();
    core::DiskCut::clear();
    ASSERT_TRUE(cut.h.dialogs.messages().empty()) << cut.h.dialogs.messages()[0].text;

    const int text = writes >= m.textStarted ? kBlock * finished(m.textBlock, writes) : -1;
    const int windaq = writes >= m.windaqStarted ? kBlock * finished(m.windaqBlock, writes) : -1;
    // Between a WinDaq block's codes and its header: the one moment the format cannot avoid.
    const bool awaitingHeader = text >= 0 && windaq >= 0 && text > windaq && writes == m.textBlock[size_t(windaq / kBlock)] + 1;
    std::ofstream(cut.h.drive.root() / "cut.txt") << "writes " << writes << "\ntext " << text << "\nwindaq " << windaq
                                                  << "\nawaiting_header " << awaitingHeader << "\n";

    const std::filesystem::path textFile = cut.h.drive.native(kText), windaqFile = cut.h.drive.native(kWindaq);
    if (text < 0) {
      EXPECT_FALSE(std::filesystem::exists(textFile));
    } else {
      checkText(textFile, text);
    }
    if (windaq < 0) {
      EXPECT_FALSE(std::filesystem::exists(windaqFile));
      continue;
    }
    EXPECT_TRUE(text == windaq || text == windaq + kBlock) << text << " text, " << windaq << " WinDaq records";
    const auto file = test::readWdq(windaqFile);
    if (awaitingHeader) {
      EXPECT_FALSE(file.has_value());
      const auto pending = test::readWdqAwaitingHeader(windaqFile, kBlockBytes);
      ASSERT_TRUE(pending.has_value());
      checkWindaq(*pending, text);
    } else {
      ASSERT_TRUE(file.has_value());
      checkWindaq(*file, windaq);
    }
  }
}

}  // namespace
}  // namespace vantrel
