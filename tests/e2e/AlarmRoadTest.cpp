// The alarm road as an operator takes it on a monitored subject: a heart-rate low limit above the
// subject's rate raises the alarm look and the low beep group, "Alarm Silent" quiets it, and the
// saved settings come back after a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "monitor/Form4.h"
#include "monitor/Form7.h"
#include "monitor/Form9.h"
#include "shell/Form1.h"
#include "support/Scenarios.h"

namespace vantrel {
namespace {

using test::Harness;

TEST(AlarmRoad, AHeartRateLowLimitAboveTheSubjectRaisesItsAlarmUntilSilenced) {
  test::ScenarioRow row = test::scenarioTable()[6];  // medium rat, rat collar, 320 per minute
  Harness h(test::scenarioBoards(row));
  test::monitorSubject(h, row);
  h.advance(30);
  ASSERT_TRUE(h.sys.Form1.firstcalcHR);
  EXPECT_FALSE(h.sys.Globals.AlarmActive.HRLowAlarm);

  // "Set Alarms": the heart-rate low alarm on at 400, above the subject's 320.
  h.press(h.sys.Form4.Command3);
  Form7& f = h.sys.Form7;
  h.click(f.Check6);
  h.type(f.Combo6, "400");
  h.press(f.Command3);  // "Save Alarm Settings"
  ASSERT_TRUE(h.dialogs.messages().empty());
  EXPECT_FALSE(f.visible());

  h.sound.reset();
  h.advance(10);
  EXPECT_TRUE(h.sys.Globals.AlarmActive.HRLowAlarm);
  EXPECT_EQ(h.sys.Form4.Text13(1).backColor(), vb::colors::LightYellow);
  EXPECT_EQ(h.sys.Form4.CScope2.foreColor(), vb::colors::Red);
  // One low-group beep a block: ten seconds hold 13 or 14 blocks.
  EXPECT_GE(h.sound.beeps(), 12);

  h.press(h.sys.Form4.Command9);  // "Alarm Silent"
  h.sound.reset();
  h.advance(10);
  EXPECT_EQ(h.sound.beeps(), 0);

  // The saved settings come back with the next start.
  const std::string saved = [&] {
    std::ifstream in(h.drive.native("C:\\zar\\ZRXpresets.txt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  test::HarnessOptions again = test::scenarioBoards(row);
  again.prepareDrive = [saved](test::TempDrive& d) {
    std::ofstream(d.native("C:\\zar\\ZRXpresets.txt"), std::ios::binary) << saved;
  };
  Harness restarted(std::move(again));
  EXPECT_EQ(restarted.sys.Globals.AlarmLimits.HRLowLimit, 400.0f);
  EXPECT_EQ(restarted.sys.Form7.Check6.value(), vb::CheckBox::Checked);
  EXPECT_TRUE(restarted.dialogs.messages().empty());
}

}  // namespace
}  // namespace vantrel
