// A recording that ends badly, as an operator started it: the program killed in the middle of it,
// and a disk that fills while it runs. Each fault happens to a forked copy of the test process,
// so the kill and the file-size limit are real; the files are read afterwards by the parent.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "monitor/Form4.h"
#include "monitor/Form8.h"
#include "platform/vbrt/TextFile.h"
#include "shell/Form1.h"
#include "support/E2eMeasures.h"
#include "support/FileSizeLimit.h"
#include "support/ForkedRun.h"
#include "support/Scenarios.h"
#include "support/TrendText.h"
#include "support/WdqReader.h"

namespace vantrel {
namespace {

using test::Harness;
using test::trendFields;

// 15 records a second, written in blocks of 20; a scan block is 217 samples at 300 a second,
// and a trend tick comes every 20th sample.
constexpr int kRate = 15;
constexpr int kBlock = 20;
constexpr double kScanBlockSeconds = 217.0 / 300.0;
constexpr int kHeaderLines = 3;
constexpr int kRecordFields = 13;
constexpr int kWindaqChannels = 10;

const char* const kText = "C:\\zar\\Kavid Text Files\\fault.txt";
const char* const kWindaq = "C:\\Windaq\\fault.wdq";

test::ScenarioRow subject() {
  return {"recording fault", "adult-mouse", "small-collar", false, 2, 11, {95, 560, 100, 120, 0, 37},
          R"("variability": 0.002)", 0};
}

double clock(const Harness& h) { return double(h.loop.now().count()) * 1e-9; }

std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// "Start Recording Data", 15 records a second, then the file type's button and the file name.
void startRecording(Harness& h, bool text) {
  h.press(h.sys.Form4.Command10);
  h.click(h.sys.Form8.Option3);
  h.dialogs.queueSave(std::string(text ? kText : kWindaq));
  h.press(text ? h.sys.Form8.Command1 : h.sys.Form8.Command2);
}

// The record lines of a text trend file, each checked whole.
std::vector<std::vector<std::string>> records(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> out;
  for (size_t k = kHeaderLines; k < lines.size(); ++k) {
    out.push_back(trendFields(lines[k]));
    EXPECT_EQ(out.back().size(), size_t(kRecordFields)) << "line " << k << ": " << lines[k];
  }
  return out;
}

// Text columns of the subject number, marker, error code, SpO2, heart rate, breath rate, the two
// distentions, activity and temperature, in WinDaq channel order, with each channel's full scale
// and the text's own rounding.
struct Column {
  int field;
  double fullScale;
  double rounding;
};
constexpr Column kColumns[kWindaqChannels] = {{2, 20, 0},    {3, 50, 0},     {4, 9, 0},      {5, 100, 0.05},
                                              {6, 900, 0.5}, {7, 600, 0.5},  {8, 1600, 0.05}, {9, 1600, 0.05},
                                              {10, 2, 0},    {11, 150, 0.05}};

// ---------------------------------------------------------------------------------------------
// Killed during a recording: both files hold every block written before the kill.

struct Progress {
  std::atomic<int> stage{0};  // 1 once both recordings run
  std::atomic<double> startedAt{0};
  std::atomic<double> now{0};  // the clock after the last step the child finished
};

TEST(RecordingFaults, AKillLeavesEveryWrittenBlockInBothFiles) {
  constexpr double kStep = 0.1;
  constexpr double kKillAfter = 40;
  const test::ScenarioRow row = subject();
  Harness h(test::scenarioBoards(row));
  test::monitorSubject(h, row);
  h.advance(20);

  test::SharedBlock<Progress> progress;
  const pid_t pid = test::forkChild([&] {
    startRecording(h, true);
    h.sys.Form8.Show();
    h.dialogs.queueSave(std::string(kWindaq));
    h.press(h.sys.Form8.Command2);
    if (!h.sys.Globals.TextRecordingActive || !h.sys.Globals.WinDaqRecordingActive) return 2;
    progress->startedAt = clock(h);
    progress->now = clock(h);
    progress->stage = 1;
    for (double t = 0; t < 10 * kKillAfter; t += kStep) {
      h.advance(kStep);
      progress->now = clock(h);
    }
    return 3;  // never killed
  });
  // The kill comes whenever the parent sees the time pass, mostly in the middle of a step.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
  int status = 0;
  bool exited = false;
  while (!(progress->stage == 1 && progress->now - progress->startedAt >= kKillAfter)) {
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      exited = true;
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_FALSE(exited) << "the child ended by itself with status " << status;
  ::kill(pid, SIGKILL);
  status = test::waitChild(pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  ASSERT_GE(progress->now - progress->startedAt, kKillAfter);

  // Records the hub had made by the kill: a tick every 20th sample of the blocks delivered since
  // the start, the last block up to one scan block behind the clock, the kill up to a step after
  // the last time the child told.
  const double ran = progress->now - progress->startedAt;
  const double fewest = kRate * (ran - 2 * kScanBlockSeconds) - 1;
  const double most = kRate * (ran + kStep + kScanBlockSeconds) + 1;
  const int fewestWritten = kBlock * int(std::floor(fewest / kBlock));
  const int mostWritten = kBlock * int(std::floor(most / kBlock));

  std::string raw = bytesOf(h.drive.native(kText));
  ASSERT_GE(raw.size(), 2u);
  // The kernel looks for a fatal signal between the pages of a write, so a kill that lands while
  // it copies a block's one write can end the file at a page boundary inside that block; no
  // order of writes prevents that. Every block before it is whole then, and the WinDaq file has
  // not had the block yet.
  const bool tornAtPage = raw.substr(raw.size() - 2) != "\r\n";
  if (tornAtPage) {
    ASSERT_EQ(raw.size() % size_t(::sysconf(_SC_PAGESIZE)), 0u) << "the text file ends inside a record";
    std::printf("[kill] the kernel cut the text block's write at byte %zu, a page boundary\n", raw.size());
    raw.resize(raw.rfind("\r\n") + 2);
  }
  const std::filesystem::path whole = h.drive.root() / "whole-lines.txt";
  std::ofstream(whole, std::ios::binary) << raw;
  const std::vector<std::string> lines = vbrt::readLines(whole);
  ASSERT_GT(lines.size(), size_t(kHeaderLines));
  EXPECT_EQ(trendFields(lines[0]).size(), 14u);
  const auto text = records(lines);
  const int n = tornAtPage ? int(text.size()) / kBlock * kBlock : int(text.size());
  std::printf("[kill] after %.2f s of recording: %d records (%d to %d expected)\n", ran, n, fewestWritten,
              mostWritten);
  EXPECT_EQ(n % kBlock, 0);
  EXPECT_GE(n, fewestWritten);
  EXPECT_LE(n, mostWritten);
  EXPECT_NEAR(std::atof(text[size_t(n - 1)][0].c_str()), double(n - 1) / kRate, 0.006);

  // The text file takes each block before the WinDaq file does, so the kill may fall between the
  // two; or between the WinDaq block's codes and its header, the one moment its format cannot
  // avoid, when the file reads whole once its header counts that block.
  auto windaq = test::readWdq(h.drive.native(kWindaq));
  if (!windaq) {
    windaq = test::readWdqAwaitingHeader(h.drive.native(kWindaq), kBlock * kWindaqChannels * 2);
    ASSERT_TRUE(windaq.has_value()) << "the WinDaq file does not open";
    std::printf("[kill] the WinDaq file waits for the header of its last block\n");
    ASSERT_EQ(windaq->records(), int64_t(n));
  }
  ASSERT_EQ(windaq->channelCount, kWindaqChannels);
  ASSERT_TRUE(windaq->records() == n || (!tornAtPage && windaq->records() == n - kBlock))
      << windaq->records() << " of " << n;
  if (windaq->records() < n) std::printf("[kill] between the text block and the WinDaq block\n");
  const int both = int(windaq->records());
  ASSERT_GT(both, 0);
  for (int r = 0; r < both; ++r)
    for (int k = 0; k < kWindaqChannels; ++k) {
      const Column& c = kColumns[k];
      const double tolerance = c.rounding + c.fullScale / 65534.0;
      ASSERT_NEAR(windaq->value(r, k), std::atof(text[size_t(r)][size_t(c.field)].c_str()), tolerance)
          << "record " << r << ", channel " << k;
    }
  EXPECT_NEAR(windaq->value(both - 1, 3), row.truth.spo2, 1.5);
  EXPECT_NEAR(windaq->value(both - 1, 4), row.truth.heartRate, 0.02 * row.truth.heartRate);
}

// ---------------------------------------------------------------------------------------------
// A disk that fills during a recording.

struct DiskFull {
  const char* name;
  bool text;     // the text file, else the WinDaq file
  size_t limit;  // bytes any file may grow to, about half a minute of records
};
const DiskFull kDiskFull[] = {
    {"TextFile", true, 40000},
    {"WindaqFile", false, 9000},
};

struct Outcome {
  std::atomic<int> stage{0};
  int messages = 0;
  char title[32] = {};
  char text[1024] = {};
  double failedAfter = 0;  // seconds of recording
  bool textActive = true, windaqActive = true, ended = true;
  char caption[128] = {};
  int stepsAfter = 0;
  double heartRateAfter = 0, spo2After = 0;
};

void copy(char* to, size_t size, const std::string& from) {
  std::strncpy(to, from.c_str(), size - 1);
  to[size - 1] = '\0';
}

class RecordingDiskFull : public ::testing::TestWithParam<DiskFull> {};

TEST_P(RecordingDiskFull, TheOperatorIsToldMonitoringGoesOnAndTheFileKeepsItsRecords) {
  const DiskFull& c = GetParam();
  const char* path = c.text ? kText : kWindaq;
  const test::ScenarioRow row = subject();
  Harness h(test::scenarioBoards(row));
  test::monitorSubject(h, row);
  h.advance(20);

  test::SharedBlock<Outcome> out;
  const pid_t pid = test::forkChild([&] {
    h.dialogs.clear();
    test::FileSizeLimit limit(c.limit);
    startRecording(h, c.text);
    if (!(c.text ? h.sys.Globals.TextRecordingActive : h.sys.Globals.WinDaqRecordingActive)) return 2;
    const double started = clock(h);
    while (h.dialogs.messages().empty() && clock(h) - started < 240) h.advance(0.25);
    out->failedAfter = clock(h) - started;
    // Monitoring after the failure, for half a minute.
    test::LastMinute after(h, 30, 30);
    for (double t = 0.5; t <= 30; t += 0.5) {
      h.advance(0.5);
      after.take(test::read(h, t));
    }
    out->messages = int(h.dialogs.messages().size());
    if (out->messages > 0) {
      copy(out->title, sizeof out->title, h.dialogs.messages()[0].title);
      copy(out->text, sizeof out->text, h.dialogs.messages()[0].text);
    }
    out->textActive = h.sys.Globals.TextRecordingActive;
    out->windaqActive = h.sys.Globals.WinDaqRecordingActive;
    out->ended = h.ended();
    copy(out->caption, sizeof out->caption, h.sys.Form4.Command10.caption());
    out->stepsAfter = after.steps();
    out->heartRateAfter = after.means().heartRate;
    out->spo2After = after.means().spo2;
    out->stage = 1;
    return 0;
  });
  const int status = test::waitChild(pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child crashed or failed: " << status;
  ASSERT_EQ(out->stage, 1);
  std::printf("[disk full] %s: failed after %.1f s: \"%s\"; %d result steps in the 30 s after\n", c.name,
              out->failedAfter, out->text, out->stepsAfter);

  // Told once, naming the file and why.
  ASSERT_EQ(out->messages, 1);
  EXPECT_STREQ(out->title, "QVT");
  const std::string told = out->text;
  const std::string opening = std::string("The trend file ") + path + " could not be written: ";
  EXPECT_EQ(told.rfind(opening, 0), 0u) << told;
  const std::string reason = std::strerror(EFBIG);
  ASSERT_GE(told.size(), reason.size());
  EXPECT_EQ(told.substr(told.size() - reason.size()), reason) << told;
  // The recording has ended; monitoring has not.
  EXPECT_FALSE(out->textActive);
  EXPECT_FALSE(out->windaqActive);
  EXPECT_STREQ(out->caption, "Start Recording Data");
  EXPECT_FALSE(out->ended);
  EXPECT_GT(out->stepsAfter, 100);  // about 7 result steps a second
  EXPECT_NEAR(out->heartRateAfter, row.truth.heartRate, 0.015 * row.truth.heartRate);
  EXPECT_NEAR(out->spo2After, row.truth.spo2, 1.0);

  const std::filesystem::path file = h.drive.native(path);
  const size_t size = std::filesystem::file_size(file);
  EXPECT_LE(size, c.limit);
  if (c.text) {
    // Every whole block up to the one that did not fit; that one is not in the file at all.
    const std::string raw = bytesOf(file);
    EXPECT_EQ(raw.substr(raw.size() - 2), "\r\n");
    const std::vector<std::string> lines = vbrt::readLines(file);
    ASSERT_GT(lines.size(), size_t(kHeaderLines));
    EXPECT_EQ(trendFields(lines[0]).size(), 14u);
    const auto text = records(lines);
    const int n = int(text.size());
    size_t longest = 0;
    for (const std::string& l : lines) longest = std::max(longest, l.size() + 2);
    EXPECT_EQ(n % kBlock, 0);
    EXPECT_LT(c.limit - size, kBlock * longest) << "records before the limit are missing";
    EXPECT_NEAR(std::atof(text.back()[0].c_str()), double(n - 1) / kRate, 0.006);
    EXPECT_NEAR(double(n), kRate * out->failedAfter, kBlock + kRate * 0.25 + 12);
  } else {
    const auto windaq = test::readWdq(file);
    ASSERT_TRUE(windaq.has_value()) << "the WinDaq file does not open";
    const int64_t n = windaq->records();
    EXPECT_EQ(n % kBlock, 0);
    EXPECT_GT(size + size_t(kBlock * kWindaqChannels * 2), c.limit) << "a block that fitted is missing";
    EXPECT_NEAR(double(n), kRate * out->failedAfter, kBlock + kRate * 0.25 + 12);
    ASSERT_GT(n, 0);
    EXPECT_NEAR(windaq->value(n - 1, 3), row.truth.spo2, 1.5);
    EXPECT_NEAR(windaq->value(n - 1, 4), row.truth.heartRate, 0.02 * row.truth.heartRate);
  }
}

// Both files on a disk that fills: the text file, whose records are longer, fills first; each
// message names the file that failed, and the WinDaq file records on until it fills too.
struct BothOutcome {
  std::atomic<int> stage{0};
  int messages = 0;
  char text[2][1024] = {};
  bool textActive = true, windaqActive = true;
};

TEST(RecordingDiskFullBoth, EachMessageNamesTheFileThatFailed) {
  constexpr size_t kLimit = 12000;
  const test::ScenarioRow row = subject();
  Harness h(test::scenarioBoards(row));
  test::monitorSubject(h, row);
  h.advance(20);

  test::SharedBlock<BothOutcome> out;
  const pid_t pid = test::forkChild([&] {
    h.dialogs.clear();
    test::FileSizeLimit limit(kLimit);
    startRecording(h, true);
    h.sys.Form8.Show();
    h.dialogs.queueSave(std::string(kWindaq));
    h.press(h.sys.Form8.Command2);
    if (!h.sys.Globals.TextRecordingActive || !h.sys.Globals.WinDaqRecordingActive) return 2;
    const double started = clock(h);
    while (h.dialogs.messages().size() < 2 && clock(h) - started < 240) h.advance(0.25);
    out->messages = int(h.dialogs.messages().size());
    for (size_t k = 0; k < 2 && k < h.dialogs.messages().size(); ++k)
      copy(out->text[k], sizeof out->text[k], h.dialogs.messages()[k].text);
    out->textActive = h.sys.Globals.TextRecordingActive;
    out->windaqActive = h.sys.Globals.WinDaqRecordingActive;
    out->stage = 1;
    return 0;
  });
  const int status = test::waitChild(pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child crashed or failed: " << status;
  ASSERT_EQ(out->stage, 1);
  std::printf("[disk full] both files:\n  \"%s\"\n  \"%s\"\n", out->text[0], out->text[1]);
  ASSERT_EQ(out->messages, 2);
  const std::string reason = std::strerror(EFBIG);
  const char* paths[] = {kText, kWindaq};
  for (int k = 0; k < 2; ++k) {
    const std::string told = out->text[k];
    EXPECT_EQ(told.rfind(std::string("The trend file ") + paths[k] + " could not be written: ", 0), 0u) << told;
    EXPECT_EQ(told.find(paths[1 - k]), std::string::npos) << told;
    ASSERT_GE(told.size(), reason.size());
    EXPECT_EQ(told.substr(told.size() - reason.size()), reason) << told;
  }
  EXPECT_FALSE(out->textActive);
  EXPECT_FALSE(out->windaqActive);
  // Each file ends on the last block it had room for.
  EXPECT_EQ((vbrt::readLines(h.drive.native(kText)).size() - kHeaderLines) % kBlock, 0u);
  const auto windaq = test::readWdq(h.drive.native(kWindaq));
  ASSERT_TRUE(windaq.has_value());
  EXPECT_EQ(windaq->records() % kBlock, 0);
  EXPECT_GT(std::filesystem::file_size(h.drive.native(kWindaq)) + size_t(kBlock * kWindaqChannels * 2), kLimit);
}

INSTANTIATE_TEST_SUITE_P(Files, RecordingDiskFull, ::testing::ValuesIn(kDiskFull),
                         [](const ::testing::TestParamInfo<DiskFull>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel
