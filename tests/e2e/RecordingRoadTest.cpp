// A minute of a monitored subject recorded as an operator records it, to a text file and to a
// WinDaq file at 15 records a second: every record reaches both files, and the last records hold
// what the readouts showed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "monitor/Form4.h"
#include "monitor/Form8.h"
#include "platform/vbrt/TextFile.h"
#include "shell/Form1.h"
#include "support/Scenarios.h"
#include "support/TrendText.h"
#include "support/WdqReader.h"

namespace vantrel {
namespace {

using test::Harness;

using test::trendFields;

TEST(RecordingRoad, AMinuteToATextAndAWinDaqFileHoldsEveryRecordAndTheReadouts) {
  const char* text = "C:\\zar\\Kavid Text Files\\minute.txt";
  const char* windaq = "C:\\Windaq\\minute.wdq";
  test::ScenarioRow row = test::scenarioTable()[0];  // adult mouse, small collar
  Harness h(test::scenarioBoards(row));
  test::monitorSubject(h, row);
  h.advance(30);

  h.press(h.sys.Form4.Command10);
  h.click(h.sys.Form8.Option3);
  h.dialogs.queueSave(std::string(text));
  h.press(h.sys.Form8.Command1);
  h.sys.Form8.Show();
  h.dialogs.queueSave(std::string(windaq));
  h.press(h.sys.Form8.Command2);
  ASSERT_TRUE(h.sys.Globals.TextRecordingActive && h.sys.Globals.WinDaqRecordingActive);
  h.advance(60);
  const float spo2 = h.sys.Form1.AveragedSpO2;
  const float heartRate = h.sys.Form1.averagePulse;
  h.press(h.sys.Form4.Command10);

  const std::vector<std::string> lines = vbrt::readLines(h.drive.native(text));
  ASSERT_GT(lines.size(), 3u);
  const size_t records = lines.size() - 3;
  EXPECT_NEAR(double(records), 60.0 * 15, 15);
  EXPECT_EQ(trendFields(lines[0]).size(), 14u);
  for (size_t k = 3; k < lines.size(); ++k) ASSERT_EQ(trendFields(lines[k]).size(), 13u) << lines[k];
  // The elapsed column counts records at 15 a second.
  EXPECT_NEAR(std::atof(trendFields(lines.back())[0].c_str()), double(records - 1) / 15.0, 0.01);
  // The last record holds the readouts of its moment: SpO2 to one decimal, the rate whole.
  const std::vector<std::string> last = trendFields(lines.back());
  EXPECT_NEAR(std::atof(last[5].c_str()), spo2, 0.051);
  EXPECT_NEAR(std::atof(last[6].c_str()), heartRate, 0.51);

  const auto file = test::readWdq(h.drive.native(windaq));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(size_t(file->records()), records);
  EXPECT_NEAR(file->value(file->records() - 1, 3), spo2, 0.01);
}

}  // namespace
}  // namespace vantrel
