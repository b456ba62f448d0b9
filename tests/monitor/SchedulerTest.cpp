// The scheduler: arming with its entry checks, the ON and OFF phases tick by tick with what they
// do to the monitoring, the countdown, the file mark at each ON end, and what disarms it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "monitor/Form34.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "shell/Form1.h"
#include "support/Harness.h"
#include "support/SetupRoad.h"

namespace vantrel {
namespace {

using test::Harness;

class Scheduler : public ::testing::Test {
 protected:
  void SetUp() override {
    test::toMonitoring(h);
    h.press(h.sys.Form4.CommandButton1);  // Start/Reset, which starts the scan through the wiring
    ASSERT_TRUE(scanning());
    h.press(h.sys.Form4.Command16);
    ASSERT_TRUE(f.visible());
  }
  bool scanning() const { return h.sys.Form1.AnalogInScan1.running(); }
  void arm(const char* on, const char* off) {
    h.type(f.Text3, on);
    h.type(f.Text5, off);
    h.click(f.Check2);
  }

  Harness h{test::simulatedBoards()};
  Form34& f = h.sys.Form34;
};

TEST_F(Scheduler, EntriesThatAreNotPositiveMinutesAreRefused) {
  for (const char* bad : {"0", "-3", "ten", "5x"}) {
    SCOPED_TRACE(bad);
    h.dialogs.clear();
    arm(bad, "2");
    EXPECT_EQ(h.dialogs.messageTexts(), std::vector<std::string>{"Time ON needs to be a positive number in minutes"});
    EXPECT_EQ(f.Check2.value(), vb::CheckBox::Unchecked);
    EXPECT_EQ(f.Check2.caption(), "AUTO TIMER is OFF");
    EXPECT_FALSE(f.Timer1.enabled());
  }
  // Both wrong: both messages, and only the OFF field keeps its yellow.
  h.dialogs.clear();
  arm("x", "0");
  EXPECT_EQ(h.dialogs.messageTexts(), (std::vector<std::string>{"Time ON needs to be a positive number in minutes",
                                                                "Time OFF needs to be a positive number in minutes"}));
  EXPECT_EQ(f.Text5.backColor(), vb::colors::Yellow);
  EXPECT_EQ(f.Text3.backColor(), vb::colors::WindowBackground);
}

TEST_F(Scheduler, PhasesAlternateAndTheFirstOfEachLastsOneTickMore) {
  arm("1", "1");
  EXPECT_EQ(f.Check2.caption(), "AUTO TIMER is ACTIVE");
  EXPECT_TRUE(f.Text3.locked());
  EXPECT_EQ(f.Timer1.interval(), 1000);
  // Seconds since arming at which the scan stops (ON ends) and starts again (OFF ends).
  std::vector<int> changes;
  bool was = scanning();
  for (int s = 1; s <= 370; ++s) {
    h.advance(1);
    if (scanning() != was) {
      changes.push_back(s);
      was = scanning();
    }
  }
  EXPECT_EQ(changes, (std::vector<int>{61, 122, 182, 242, 302, 362}));
  EXPECT_TRUE(h.sys.Globals.MonitoringPaused || scanning());
}

TEST_F(Scheduler, TheCountdownShowsMinutesAndTwoDigitSeconds) {
  arm("2", "1");
  const struct {
    int tick;  // 1 = the first tick after arming
    const char* minutes;
    const char* seconds;
  } expected[] = {{1, "2", ":00"}, {31, "1", ":30"}, {61, "1", ":00"}, {62, "0", ":59"}, {121, "0", ":00"}};
  int at = 0;
  for (const auto& e : expected) {
    h.advance(e.tick - at);
    at = e.tick;
    SCOPED_TRACE(e.tick);
    EXPECT_EQ(f.Text1(0).text(), e.minutes);
    EXPECT_EQ(f.Text1(1).text(), e.seconds);
  }
  EXPECT_EQ(f.Label1.caption(), "ON Counter (min:sec):");
  EXPECT_EQ(f.Text3.backColor(), vb::colors::Silver);
  h.advance(1);
  EXPECT_EQ(f.Label1.caption(), "OFF Counter (min:sec):");
  EXPECT_EQ(f.Text5.backColor(), vb::colors::Silver);
}

TEST_F(Scheduler, HalfAMinuteCountsDownFromThirtyThenTwentyNine) {
  arm("0.5", "0.5");
  h.advance(1);
  EXPECT_EQ(f.Text1(0).text(), "0");
  EXPECT_EQ(f.Text1(1).text(), ":30");
  h.advance(31 + 31);  // the first ON and OFF phases
  EXPECT_EQ(f.Text1(1).text(), ":29");
}

TEST_F(Scheduler, EachOnEndSetsAMarkWhenAsked) {
  h.click(f.Check4);
  arm("1", "1");
  h.advance(61);
  EXPECT_EQ(h.dialogs.messageTexts(), std::vector<std::string>{"Must be Recording to save File Markers"});
}

TEST_F(Scheduler, StopOnEitherWindowAndMainMenuDisarmIt) {
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"Stop on Monitor Subject", [&] { h.press(h.sys.Form4.CommandButton3); }},
      {"Stop on Basic Monitoring",
       [&] {
         h.press(h.sys.Form4.Command2);
         h.press(h.sys.Form9.CommandButton3);
       }},
      {"Main Menu after the scheduler paused",
       [&] {
         h.advance(61);  // the ON phase ends: paused
         h.press(h.sys.Form4.Command1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.sys.Form4.Show();
    h.sys.Form34.Show();
    arm("1", "1");
    ASSERT_TRUE(f.Timer1.enabled());
    c.act();
    EXPECT_EQ(f.Check2.value(), vb::CheckBox::Unchecked);
    EXPECT_FALSE(f.Timer1.enabled());
    EXPECT_FALSE(f.Timer2.enabled());
    const bool before = scanning();
    h.advance(200);
    EXPECT_EQ(scanning(), before);  // nothing restarts it
  }
}

}  // namespace
}  // namespace vantrel
