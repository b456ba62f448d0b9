// Trend recording through the operator's buttons: the text file's lines, the WinDaq file read
// back by an independent reader, marks, the code-80 restart, stopping and the end of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "monitor/Form4.h"
#include "monitor/Form8.h"
#include "monitor/Form9.h"
#include "monitor/TrendRecording.h"
#include "platform/vbrt/TextFile.h"
#include "shell/Form1.h"
#include "support/Harness.h"
#include "support/WdqReader.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::Harness;

// Binary mode keeps each CR LF pair as it stands on disk, which the header check and the
// before-and-after comparison of whole files rely on.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One record as the hub stores it.
struct Record {
  // The order of these members is a contract: values() fills them by position, so moving one would
  // silently put numbers in the wrong column. The subject defaults to 1, which is why store({})
  // gives lines with a 1 among the zeros.
  float spo2 = 0, hr = 0, br = 0, pd = 0, bd = 0, activity = 0, temp = 0, error = 0, marker = 0;
  float subject = 1;
  std::string id;
};

// Arguments follow Record's member order, not the file's channel order, where the subject comes
// first. SpO2 and heart rate have to be given; the custom ID stays empty.
Record values(float spo2, float hr, float br = 0, float pd = 0, float bd = 0, float activity = 0, float temp = 0,
              float error = 0, float marker = 0, float subject = 1) {
  return {spo2, hr, br, pd, bd, activity, temp, error, marker, subject, ""};
}

class TrendRecording : public ::testing::Test {
 protected:
  void SetUp() override { h.sys.Form4.Show(); }

  // "Start Recording Data", the rate, the kind, and the name the operator confirms.
  void start(vb::OptionButton Form8::*rate, vb::CommandButton Form8::*kind, const std::string& answer) {
    // Command10 is a toggle: idle, it leads to the choice of file type; while recording, it stops.
    // So start() is only for a moment when nothing records.
    h.press(h.sys.Form4.Command10);
    h.click(h.sys.Form8.*rate);
    // The answer has to be queued before the press, because the save dialog comes up inside it and
    // an empty queue counts as a cancel.
    h.dialogs.queueSave(answer);
    h.press(h.sys.Form8.*kind);
  }
  // What the hub does at its record ticks: store, and write each full block.
  void store(const Record& r) {
    Globals& g = h.sys.Globals;
    TrendBlock& b = g.TrendBlock;
    // The index is the count before this record, so it stays below TrendBlockSize as long as the
    // count is put back to zero at each full block.
    const auto i = size_t(g.TrendBlockCount);
    b.TrendBlockSpO2[i] = r.spo2;
    b.TrendBlockHR[i] = r.hr;
    b.TrendBlockBR[i] = r.br;
    b.TrendBlockPD[i] = r.pd;
    b.TrendBlockBD[i] = r.bd;
    b.TrendBlockActivity[i] = r.activity;
    b.TrendBlockTemp[i] = r.temp;
    b.TrendBlockError[i] = r.error;
    b.TrendBlockMarker[i] = r.marker;
    b.TrendBlockSubject[i] = r.subject;
    b.TrendBlockID[i] = r.id;
    // The block size follows the rate chosen in start(): 4 records at 5 a second, 20 at 15. A test
    // that stores fewer sees nothing new in the file until the recording stops or the program
    // ends.
    if (++g.TrendBlockCount == g.TrendBlockSize) {
      if (g.TextRecordingActive) WriteTextTrendBlock(h.sys);
      if (g.WinDaqRecordingActive) WriteWindaqTrendBlock(h.sys);
      // Reset only after both writers have run, since both take their records from the same
      // arrays.
      g.TrendBlockCount = 0;
    }
  }
  std::vector<std::string> lines(const std::string& windowsPath) {
    return vbrt::readLines(h.drive.native(windowsPath));
  }
  // A record line without its last field, the computer's clock, which is checked for its form.
  static std::string withoutClock(const std::string& line) {
    // The raw string needs its own delimiter because the pattern contains a parenthesis followed
    // by a quote, which would end a plain one. The $ ties the match to the last field, so only the
    // clock is cut off.
    static const std::regex clock(R"re(,"\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} (AM|PM)"$)re");
    EXPECT_TRUE(std::regex_search(line, clock)) << line;
    return std::regex_replace(line, clock, "");
  }

  // Must stay declared before g: members are initialised in this order, and g refers into the
  // Harness.
  Harness h{test::simulatedBoards()};
  Globals& g = h.sys.Globals;
  const std::string textFile = "C:\\zar\\Kavid Text Files\\mouse.txt";
  const std::string windaqFile = "C:\\Windaq\\mouse.wdq";
};

TEST_F(TrendRecording, FiveHertzTextFileHeaderAndRecords) {
  start(&Form8::Option2, &Form8::Command1, textFile);
  EXPECT_TRUE(g.TextRecordingActive);
  EXPECT_FALSE(h.sys.Form8.visible());
  EXPECT_TRUE(h.sys.Form4.enabled());
  EXPECT_EQ(h.sys.Form4.Command10.caption(), "TEXT FILE RECORDING IN PROGRESS Press to stop");
  ASSERT_EQ(h.dialogs.saveRequests().size(), 1u);
  EXPECT_TRUE(std::regex_match(h.dialogs.saveRequests()[0].fileName,
                               std::regex(R"(C:\\zar\\Kavid Text Files\\5Trend \d{12}\.txt)")))
      << h.dialogs.saveRequests()[0].fileName;
  EXPECT_EQ(h.dialogs.saveRequests()[0].extension, "txt");

  // Values picked for their rounding. Exact halves go to the even digit: 96.25 gives 96.2, 72.5
  // gives 72, 101.5 gives 102. 33.45f lies just above its half and gives 33.5; 37.05f lies just
  // below and gives 37.
  store({96.25f, 72.5f, 101.5f, 33.45f, 0.25f, 1, 37.05f, 4, 2, 3, "cage \"B\""});
  for (int k = 0; k < 5; ++k) store({});
  // Five records stored: one block of four written, the fifth waits.
  std::vector<std::string> l = lines(textFile);
  ASSERT_EQ(l.size(), 3u + 4u);
  const std::string bytes = readBytes(h.drive.native(textFile));
  // The cut ends just after the first record's "0,", so the comparison covers all three header
  // lines byte for byte, line ends included, and shows that the data follows directly.
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n0,") + 4),
            "\"Elapsed\",\"Custom ID\",\"Subject\",\"File\",\"Error\",\"Arterial O2\",\"Heart\",\"Breath\",\"Pulse\","
            "\"Breath\",\"Activity\",\"Core\",\"Computer\",\"5Hz\"\r\n"
            "\"Time\",\"\",\"Number\",\"Marker\",\"Code\",\"Saturation\",\"Rate\",\"Rate\",\"Distention\","
            "\"Distention\",\" \",\"Temperature\",\"Clock\"\r\n"
            "\"(sec)\",\"\",\"(#) \",\"(#)\",\" \",\"(%)\",\"(bpm)\",\"(brpm)\",\"(um)\",\"(um)\",\" \",\"(C/F)\"\r\n"
            "0,");
  // A quote inside the custom ID is doubled. After it come subject, marker and error code, then
  // the measurements.
  EXPECT_EQ(withoutClock(l[3]), "0,\"cage \"\"B\"\"\",3,2,4,96.2,72,102,33.5,0.2,1,37");
  EXPECT_EQ(withoutClock(l[4]), "0.2,\"\",1,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(withoutClock(l[6]), "0.6,\"\",1,0,0,0,0,0,0,0,0,0");

  // With the one and the five records above, these two make eight and complete the second block of
  // four.
  for (int k = 0; k < 2; ++k) store({});
  l = lines(textFile);
  ASSERT_EQ(l.size(), 3u + 8u);
  EXPECT_EQ(withoutClock(l[7]).substr(0, 4), "0.8,");
  EXPECT_EQ(withoutClock(l[8]).substr(0, 2), "1,");
}

TEST_F(TrendRecording, FifteenHertzElapsedStepsByAFifteenth) {
  start(&Form8::Option3, &Form8::Command1, textFile);
  for (int k = 0; k < 20; ++k) store({});
  const std::vector<std::string> l = lines(textFile);
  ASSERT_EQ(l.size(), 23u);
  const char* expected[] = {"0,", "0.07,", "0.13,", "0.2,", "0.27,", "0.33,", "0.4,"};
  // Each expected text keeps its comma, so that "0.2," cannot be satisfied by a line starting
  // "0.27,".
  for (size_t k = 0; k < std::size(expected); ++k)
    EXPECT_EQ(l[3 + k].substr(0, std::string(expected[k]).size()), expected[k]) << k;
  // The twentieth record has 19 before it: 19 / 15 = 1.2667, written as 1.27.
  EXPECT_EQ(l[22].substr(0, 5), "1.27,");
}

TEST_F(TrendRecording, ElapsedColumnHoldsAfterADayOfRecords) {
  start(&Form8::Option3, &Form8::Command1, textFile);
  // As if 24 hours of 15 records a second less one block had been written already.
  g.TrendRecordCount = 86400 * 15 - 18;
  for (int k = 0; k < 20; ++k) store({});
  const std::vector<std::string> l = lines(textFile);
  ASSERT_EQ(l.size(), 23u);
  // The count started at 1,295,982, so the nineteenth record of this block has 1,296,000 before
  // it, and 1,296,000 / 15 is 86400 exactly. The next is a fifteenth later, 86400.07.
  EXPECT_EQ(l[21].substr(0, 6), "86400,");
  EXPECT_EQ(l[22].substr(0, 9), "86400.07,");
}

// Past 100,000 s a 32-bit float keeps 7 digits, not the column's two decimals: each record's
// value comes exactly from its count of records before it.
TEST_F(TrendRecording, ElapsedColumnKeepsTwoDecimalsAtAnyLength) {
  start(&Form8::Option3, &Form8::Command1, textFile);
  const struct {
    int64_t recordsBefore;
    const char* first;
    const char* second;
  } cases[] = {
      {1500001, "100000.07,", "100000.13,"},   // a little over 27 hours
      {2 * 86400 * 15, "172800,", "172800.07,"},  // two days at 15 records a second
      {2 * 86400 * 15 + 2, "172800.13,", "172800.2,"},
  };
  // Lines of the earlier cases, all in the same file: each case adds one whole block of 20, so its
  // first record stands after the 3 header lines and these.
  size_t written = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    // Set between blocks, when no record is waiting, so the first record stored next takes this
    // count: 1500001 / 15 = 100000.067, written as 100000.07.
    g.TrendRecordCount = c.recordsBefore;
    for (int k = 0; k < 20; ++k) store({});
    const std::vector<std::string> l = lines(textFile);
    ASSERT_EQ(l.size(), 3u + written + 20u);
    EXPECT_EQ(l[3 + written].substr(0, std::string(c.first).size()), c.first);
    EXPECT_EQ(l[4 + written].substr(0, std::string(c.second).size()), c.second);
    written += 20;
  }
}

TEST_F(TrendRecording, WinDaqFileReadsBackWithItsChannelsAndCodes) {
  start(&Form8::Option2, &Form8::Command2, windaqFile);
  EXPECT_TRUE(g.WinDaqRecordingActive);
  EXPECT_EQ(h.sys.Form4.Command10.caption(), "WINDAQ RECORDING IN PROGRESS Press to stop");
  EXPECT_TRUE(std::regex_match(h.dialogs.saveRequests()[0].fileName, std::regex(R"(C:\\Windaq\\5windaq \d{12}\.wdq)")));
  // These four records fill one block at this rate, so the file is written before the stop;
  // between them they reach both ends and the middle of most channels.
  store(values(0, 600, 300, 800, 0, 1, 37.5f, 9, 50, 16));
  store(values(97, 450, 600, 1600, 1600, 0, 75, 0, 0, 1));
  store(values(100, 900, 700, 0, 0, 0, 150, 4.5f, 25, 20));
  store(values(50, 0, 0, 0, 0, 2, 0, 0, 0, 10));
  ASSERT_TRUE(h.dialogs.messages().empty());
  h.press(h.sys.Form4.Command10);
  EXPECT_FALSE(g.WinDaqRecordingActive);
  EXPECT_EQ(h.sys.Form4.Command10.caption(), "Start Recording Data");

  const auto file = test::readWdq(h.drive.native(windaqFile));
  ASSERT_TRUE(file.has_value());
  ASSERT_EQ(file->channelCount, 10);
  EXPECT_DOUBLE_EQ(1 / file->secondsPerSample, 5.0);
  const char* names[] = {"Sub#", "Fmkr", "Err", " %O2", "HR", "BrR", "PDst", "BDst", "Act", "Temp"};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(file->channels[k].annotation, names[k]);
  ASSERT_EQ(file->records(), 4);
  //                         Sub#   Fmkr    Err    %O2     HR     BrR    PDst   BDst    Act    Temp
  const int16_t codes[4][10] = {{19660, 32767, 32767, -32767, 10922, 0, -0, -32767, 0, -16384},
                                {-29490, -32767, -32767, 30801, 0, 32767, 32767, 32767, -32767, 0},
                                {32767, 0, 0, 32767, 32767, 32767, -32767, -32767, -32767, 32767},
                                {0, -32767, -32767, 0, -32767, -32767, -32767, -32767, 32767, -32767}};
  // A code is the value's distance from the channel's centre, as a share of that centre, times
  // 32767. Subject 16 on centre 10 gives 0.6 * 32767 = 19660; heart rate 600 on 450 gives 10922;
  // temperature 37.5 on 75 gives -16383.5, rounded to -16384.
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 10; ++k) EXPECT_EQ(file->code(r, k), codes[r][k]) << "record " << r << " channel " << names[k];
  // The reader's scale gives the values back.
  EXPECT_NEAR(file->value(1, 3), 97.0, 0.01);
  // One code step is 75 / 32767, about 0.0023 degrees, so 0.01 leaves room for rounding but not
  // for a wrong scale.
  EXPECT_NEAR(file->value(0, 9), 37.5, 0.01);
}

TEST_F(TrendRecording, MarksNeedARecordingAndRestartWithTheNext) {
  h.sys.Form9.Show();
  // With nothing recording, the press only brings the message; filespike stays 0, so the scopes
  // get no mark either.
  h.press(h.sys.Form9.Command4);
  EXPECT_EQ(h.dialogs.messageTexts(), std::vector<std::string>{"Must be Recording to save File Markers"});
  EXPECT_EQ(h.sys.Form1.filespike, 0.0f);

  start(&Form8::Option1, &Form8::Command1, textFile);
  // One press in each window: both buttons advance the same counter, and both windows show its
  // total.
  h.press(h.sys.Form4.Command4);
  h.press(h.sys.Form9.Command4);
  EXPECT_EQ(g.FileMarkerCount, 2.0f);
  EXPECT_EQ(h.sys.Form4.Text11.text(), "2");
  EXPECT_EQ(h.sys.Form9.Text11.text(), "2");
  EXPECT_EQ(h.sys.Form1.filespike, 1000.0f);

  h.press(h.sys.Form4.Command10);
  start(&Form8::Option1, &Form8::Command1, "C:\\zar\\Kavid Text Files\\second.txt");
  EXPECT_EQ(g.FileMarkerCount, 0.0f);
  EXPECT_EQ(h.sys.Form4.Text11.text(), "0");
  EXPECT_EQ(h.sys.Form9.Text11.text(), "0");
}

TEST_F(TrendRecording, StoppingWritesTheRecordsOfTheUnfinishedBlock) {
  start(&Form8::Option3, &Form8::Command1, textFile);
  // 20 of these fill a block and are written by store(); the other 7 are still in memory when the
  // stop button is pressed.
  for (int k = 0; k < 27; ++k) store({});
  h.press(h.sys.Form4.Command10);
  EXPECT_FALSE(g.TextRecordingActive);
  EXPECT_EQ(h.sys.Form4.Command10.caption(), "Start Recording Data");
  EXPECT_EQ(lines(textFile).size(), 3u + 27u);
}

TEST_F(TrendRecording, TheEndOfTheProgramWritesTheLastRecordsOfBothFiles) {
  start(&Form8::Option3, &Form8::Command1, textFile);
  // Both kinds at once: the file-type window shown again while the text file records.
  h.sys.Form8.Show();
  h.dialogs.queueSave(windaqFile);
  // Form8 is reached directly here because Command10 would now stop the text recording.
  h.press(h.sys.Form8.Command2);
  ASSERT_TRUE(g.TextRecordingActive && g.WinDaqRecordingActive);
  // One full block and 5 records over, which only the end of the program can bring to the files.
  for (int k = 0; k < 25; ++k) store({});
  h.act([&] { h.runtime.endProgram(0); });
  EXPECT_TRUE(h.ended());
  EXPECT_EQ(lines(textFile).size(), 3u + 25u);
  const auto file = test::readWdq(h.drive.native(windaqFile));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->records(), 25);
}

TEST_F(TrendRecording, CancellingTheDialogRecordsNothing) {
  h.press(h.sys.Form4.Command10);
  // Form4 is disabled while the file-type window is open, so each way out of that window has to
  // enable it again.
  EXPECT_FALSE(h.sys.Form4.enabled());
  h.press(h.sys.Form8.Command1);  // nothing scripted: the dialog is cancelled
  EXPECT_FALSE(g.TextRecordingActive);
  EXPECT_FALSE(h.sys.Form8.visible());
  EXPECT_TRUE(h.sys.Form4.enabled());
  EXPECT_EQ(h.sys.Form4.Command10.caption(), "Start Recording Data");

  h.press(h.sys.Form4.Command10);
  // Command3 leaves the window without any save dialog.
  h.press(h.sys.Form8.Command3);
  EXPECT_FALSE(h.sys.Form8.visible());
  EXPECT_TRUE(h.sys.Form4.enabled());
}

TEST_F(TrendRecording, AnExistingWinDaqFileIsReplacedOnlyWhenTheOperatorConfirms) {
  // The stream that fills this file has braces of its own, so it is closed and its text is on disk
  // before the program meets the file.
  const fs::path existing = h.drive.native(windaqFile);
  { std::ofstream(existing) << "earlier recording"; }
  h.press(h.sys.Form4.Command10);
  h.dialogs.queueSave(windaqFile);
  h.dialogs.queueSave(windaqFile);  // the restart offers the same name; confirmed
  h.press(h.sys.Form8.Command2);
  EXPECT_TRUE(g.WinDaqRecordingActive);
  // The first request is the ordinary one, the second comes from the restart and must offer the
  // name just chosen, not a fresh suggestion.
  ASSERT_EQ(h.dialogs.saveRequests().size(), 2u);
  EXPECT_EQ(h.dialogs.saveRequests()[1].fileName, windaqFile);
  store(values(97, 600));
  h.press(h.sys.Form4.Command10);
  const auto file = test::readWdq(existing);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->records(), 1);

  // Cancelled at the restart: the file stays, the recording ends cleanly.
  h.dialogs.queueSave(windaqFile);
  // Only one answer is queued this time, so the dialog of the restart finds none and is cancelled.
  h.press(h.sys.Form4.Command10);
  h.press(h.sys.Form8.Command2);
  const std::string before = readBytes(existing);
  EXPECT_FALSE(g.WinDaqRecordingActive);
  EXPECT_FALSE(g.WindaqRestart);
  EXPECT_EQ(h.sys.Form4.Command10.caption(), "Start Recording Data");
  EXPECT_TRUE(h.sys.Form4.enabled());
  EXPECT_EQ(readBytes(existing), before);
  EXPECT_TRUE(test::readWdq(existing).has_value());
}

TEST_F(TrendRecording, AFileThatCannotBeCreatedIsReportedAndNothingRecords) {
  struct Case {
    vb::CommandButton Form8::*kind;
    const char* path;
  };
  for (const Case& c : {Case{&Form8::Command1, "C:\\NoFolder\\x.txt"}, Case{&Form8::Command2, "C:\\NoFolder\\x.wdq"}}) {
    SCOPED_TRACE(c.path);
    // Drops the previous case's message, which would otherwise make the count below 2.
    h.dialogs.clear();
    start(&Form8::Option1, c.kind, c.path);
    ASSERT_EQ(h.dialogs.messages().size(), 1u);
    EXPECT_NE(h.dialogs.messages()[0].text.find(c.path), std::string::npos) << h.dialogs.messages()[0].text;
    EXPECT_FALSE(g.TextRecordingActive);
    EXPECT_FALSE(g.WinDaqRecordingActive);
    EXPECT_EQ(h.sys.Form4.Command10.caption(), "Start Recording Data");
    EXPECT_TRUE(h.sys.Form4.enabled());
  }
}

TEST(WinDaqTrendCodes, ScaleRoundAndClip) {
  const struct {
    double value, centre;
    int16_t code;
  } cases[] = {{0, 50, -32767},      {50, 50, 0},         {100, 50, 32767},   {300, 300, 0},    {600, 300, 32767},
               {700, 300, 32767},    {37.5, 75, -16384},  {-1e9, 10, -32768}, {12.5, 25, -16384}, {1, 1, 0}};
  // 0 on any centre gives -32767, so -32768 appears only by clipping, as for -1e9. At the top, 700
  // on 300 would be 43689 and is held at 32767.
  for (const auto& c : cases) EXPECT_EQ(windaqCode(c.value, c.centre), c.code) << c.value << " on " << c.centre;
}

}  // namespace
}  // namespace vantrel
