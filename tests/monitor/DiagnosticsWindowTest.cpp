// The diagnostics window: manual and auto runs, the time-out, and the diagnostics file's rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "monitor/Form11.h"
#include "monitor/Form4.h"
#include "platform/vbrt/TextFile.h"
#include "shell/Form1.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

using test::Harness;

// Drives the diagnostics window on simulated boards and reads back the text file it writes. A test
// starts a run with a button, puts results into the shared averaging set through finish(),
// triggers the write, and compares the rows with the date cut off. The averaging set, the mode and
// the run flags live in the program's Globals, which the window and the tests both use. Dialog
// answers have to be queued before the press that opens the dialog, since an unscripted save
// dialog counts as cancelled.
class Diagnostics : public ::testing::Test {
 protected:
  void SetUp() override {
    h.sys.Form4.Show();
    // The window is opened through Form4's own button, so the assertion below also proves that the
    // button works. If it fails, the test body is not run.
    h.press(h.sys.Form4.Command12);
    ASSERT_TRUE(f.visible());
    // The temperature fills the last column of each row. 37.25 is exact in binary and is expected
    // as 37.2, so a half goes to the even digit.
    h.sys.Form1.Temperaturecalc = 37.25f;
    g.CurrentSubject = 3;
  }
  // What the result step leaves in the averaging set for a finished run.
  void finish(bool pd, bool bd, bool hr, bool spo2, bool br) {
    // The averages are picked for their rounding: 145.46 is written as 145.5, 60.25 as 60.2, 560.5
    // as 560 and 100.4 as 100. They are set whatever the flags say, so a 0 in a row comes from a
    // value that is not final, not from an empty average.
    QuickAverage& q = g.QuickAverage;
    q.AvgPulseDistention = 145.46f;
    q.PulseDistentionFinal = pd;
    q.AvgBreathDistention = 60.25f;
    q.BreathDistentionFinal = bd;
    q.AvgHeartRate = 560.5f;
    q.HeartRateFinal = hr;
    q.AvgSpO2 = 95.45f;
    q.SpO2Final = spo2;
    q.AvgBreathRate = 100.4f;
    q.BreathRateFinal = br;
  }
  std::vector<std::string> rows(const std::string& windowsPath) { return vbrt::readLines(h.drive.native(windowsPath)); }
  static std::string withoutDate(const std::string& row) {
    // The raw string needs the delimiter "re" because the pattern itself contains a closing
    // parenthesis followed by a quote, which would end a plain raw string. The match takes in the
    // comma after the date, so what is left begins with the subject number.
    static const std::regex date(R"re(^"[A-Z][a-z]+day, [A-Z][a-z]+ \d{1,2}, \d{4} \d{1,2}:\d{2}:\d{2} (AM|PM)",)re");
    // A row without a well-formed date fails here and is returned unchanged, so the caller's
    // comparison fails as well.
    EXPECT_TRUE(std::regex_search(row, date)) << row;
    return std::regex_replace(row, date, "");
  }

  // The harness must stay above g and f: members are initialised in order of declaration, and both
  // references are taken from h.sys.
  Harness h{test::simulatedBoards()};
  Globals& g = h.sys.Globals;
  Form11& f = h.sys.Form11;
  const std::string file = "C:\\zar\\Kavid Text Files\\diag.txt";
};

TEST_F(Diagnostics, TheTimeOutFollowsTheAveragingTimeAndTheMode) {
  // At 20 s of averaging the limit is 60,000 ms with awake mode off, three times the averaging
  // time, and 120,000 ms with it on, six times.
  for (const auto& [awake, ms] : {std::pair{false, 60000}, std::pair{true, 120000}}) {
    g.AwakeMode = awake;
    h.setValue(f.CSlider1, 20);
    h.press(f.Command1);
    EXPECT_TRUE(g.QuickAveragingActive);
    EXPECT_TRUE(g.DiagnosticRunActive);
    EXPECT_EQ(g.AveragingSeconds, 20.0f);
    EXPECT_EQ(f.Text8.text(), "Processing...");
    EXPECT_EQ(f.Timer2.interval(), ms);
    // The clock stops 100 ms short of the limit and then moves 200 ms, so the time-out has to fall
    // inside that narrow span.
    h.advanceMs(ms - 100);
    EXPECT_TRUE(g.QuickAveragingActive);
    h.advanceMs(200);
    EXPECT_FALSE(g.QuickAveragingActive);
    EXPECT_FALSE(f.Timer2.enabled());
    EXPECT_EQ(f.Text8.text(), "0");
  }
}

TEST_F(Diagnostics, TheSliderIsTakenInFiveSecondSteps) {
  // 22.6 lies just above 22.5, the middle between 20 and 25, so the nearest five-second step is
  // 25.
  h.setValue(f.CSlider1, 22.6f);
  h.press(f.Command1);
  EXPECT_EQ(g.AveragingSeconds, 25.0f);
}

TEST_F(Diagnostics, AManualRowGoesToANewFileOnceWithItsHeader) {
  h.press(f.Command1);
  finish(true, true, true, true, true);
  h.dialogs.queueSave(file);
  // The first press asks for the file and writes the header and the row. The second finds the set
  // already written and only shows the message, which is why one save request is counted below.
  h.press(f.Command3);
  h.press(f.Command3);
  EXPECT_EQ(h.dialogs.messageTexts(), std::vector<std::string>{"This data set has already been written to file"});
  const std::vector<std::string> l = rows(file);
  // Three header lines and one data row.
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], R"x("","Subject","Pulse","Breath","Heart","Arterial O2","Breath","Core")x");
  EXPECT_EQ(l[1], R"x("","Number","Distention","Distention","Rate","Saturation","Rate","Temperature")x");
  EXPECT_EQ(l[2], R"x("","#","(um)","(um)","(bpm)","(%)","(brpm)","(C/F)")x");
  EXPECT_EQ(withoutDate(l[3]), "3,145.5,60.2,560,95.4,100,37.2");
  EXPECT_EQ(f.Text1.text(), "1");
  EXPECT_TRUE(f.Option1.value() && f.Option1.enabled());
  EXPECT_FALSE(f.Option2.value());
  EXPECT_EQ(f.Label2.caption(), file);
  ASSERT_EQ(h.dialogs.saveRequests().size(), 1u);
  // Only the shape of the suggested name is checked, because its twelve digits are not fixed by
  // the test.
  EXPECT_TRUE(std::regex_match(h.dialogs.saveRequests()[0].fileName,
                               std::regex(R"(C:\\zar\\Kavid Text Files\\Diagnostic \d{12}\.txt)")));

  // The next data set is appended; an awake subject's manual row has no breath distention.
  g.AwakeMode = true;
  // A new run makes the data set writable again. No save answer is queued this time, so a dialog
  // would be cancelled; the row can arrive only if the open file is used again.
  h.press(f.Command1);
  // The two zeros expected below have different causes: breath distention is final but left out
  // for an awake subject, while the heart rate is simply not final.
  finish(true, true, false, true, true);
  h.press(f.Command3);
  const std::vector<std::string> after = rows(file);
  ASSERT_EQ(after.size(), 5u);
  EXPECT_EQ(withoutDate(after[4]), "3,145.5,0,0,95.4,100,37.2");
  EXPECT_EQ(f.Text1.text(), "2");
}

TEST_F(Diagnostics, ACancelledDialogWritesNothingAndEndsTheRun) {
  h.press(f.Command1);
  h.press(f.Command3);  // nothing scripted: cancelled
  EXPECT_FALSE(g.QuickAveragingActive);
  // The cancel flag is already back at false when the press returns, so the ended run is the
  // lasting sign of the cancellation.
  EXPECT_FALSE(g.DiagnosticFileDialogCancelled);
  EXPECT_FALSE(g.DataSetWritten);
  EXPECT_TRUE(f.Option2.value());
  EXPECT_FALSE(f.Option1.enabled());
  EXPECT_EQ(f.Text7.text(), "0");
}

TEST_F(Diagnostics, AFileThatCannotBeCreatedLeavesTheDataSetToWriteAgain) {
  h.press(f.Command1);
  finish(true, true, true, true, true);
  h.dialogs.queueSave("C:\\NoFolder\\diag.txt");
  h.press(f.Command3);
  ASSERT_EQ(h.dialogs.messages().size(), 1u);
  // The message must name the path that failed; its other wording is left open.
  EXPECT_NE(h.dialogs.messages()[0].text.find("C:\\NoFolder\\diag.txt"), std::string::npos);
  EXPECT_FALSE(g.DataSetWritten);
  EXPECT_TRUE(f.Option2.value());
  h.dialogs.queueSave(file);
  // Neither a new run nor new results come before this press, so the row written is the one that
  // failed before.
  h.press(f.Command3);
  EXPECT_EQ(rows(file).size(), 4u);
  EXPECT_TRUE(g.DataSetWritten);
}

TEST_F(Diagnostics, AnAutoRunTicksAtItsIntervalAndWritesEachCompletedSet) {
  h.click(f.Option6);  // 15 minutes
  h.setValue(f.CSlider1, 20);
  h.dialogs.queueSave(file);
  h.press(f.Command5);
  ASSERT_TRUE(g.AutoRunInProgress);
  EXPECT_EQ(f.Text2.text(), "Auto Run Diagnostic is Executing");
  EXPECT_TRUE(f.Text2.visible());
  EXPECT_EQ(f.Text1.text(), "0");
  // 15 minutes are 15 x 60 x 1000 = 900,000 ms.
  EXPECT_EQ(f.Timer1.interval(), 900000);
  EXPECT_EQ(rows(file).size(), 3u);  // the header only
  EXPECT_EQ(f.Option6.backColor(), vb::Color(0x80FF80));
  EXPECT_EQ(f.Option4.backColor(), vb::colors::Silver);

  // During the run "Write Data to File" writes nothing.
  h.press(f.Command3);
  EXPECT_EQ(rows(file).size(), 3u);

  // The result step completes the set: the row is appended and the run waits for the next tick.
  finish(true, false, true, true, true);
  // The test calls the write itself, inside act, in place of the result step that finish()
  // imitates.
  h.act([&] { f.writecontdatatofile(); });
  EXPECT_FALSE(g.AutoRunInProgress);
  EXPECT_EQ(f.Text2.text(), "Auto Run Diagnostic is Active");
  std::vector<std::string> l = rows(file);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(withoutDate(l[3]), "3,145.5,0,560,95.4,100,37.2");
  EXPECT_EQ(f.Text1.text(), "1");

  // A tick 900 s after the start takes the subject of that moment.
  g.CurrentSubject = 9;
  // 899 s and then 2 s bring the clock to 901 s after the start, with the tick due at 900 s
  // between the two checks.
  h.advance(899);
  EXPECT_FALSE(g.AutoRunInProgress);
  h.advance(2);
  EXPECT_TRUE(g.AutoRunInProgress);
  EXPECT_EQ(g.DiagnosticSubjectNumber, 9.0f);

  // Timed out with the heart rate final and SpO2 not: the row has the rate and 0.
  finish(false, false, true, false, false);
  // With 20 s of averaging and awake mode off the limit is 60 s, so 61 s is enough to pass it.
  h.advance(61);
  l = rows(file);
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(withoutDate(l[4]), "9,0,0,560,0,0,37.2");
  EXPECT_EQ(f.Text8.text(), "0");
  EXPECT_FALSE(g.QuickAveragingActive);

  // Command4 ends the auto run as a whole: the banner goes, the interval timer stops and Option2
  // can be chosen again.
  h.press(f.Command4);
  EXPECT_FALSE(f.Text2.visible());
  EXPECT_FALSE(f.Timer1.enabled());
  EXPECT_TRUE(f.Option2.enabled());
}

}  // namespace
}  // namespace vantrel
