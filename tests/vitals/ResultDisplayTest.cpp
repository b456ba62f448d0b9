// The error display of a result step and its hand-off: banners, pleth chart colour, grey
// readouts, the step's seconds for quick averaging and the auto cycle's dwell.
#include <gtest/gtest.h>

#include <array>

#include "monitor/Form11.h"
#include "monitor/Form28.h"
#include "monitor/Form30.h"
#include "monitor/Form9.h"
#include "vitals/ResultDisplay.h"
#include "vitals/ResultStepFixture.h"

namespace vantrel {
namespace {

namespace colors = vb::colors;

// Drives the display and hand-off stages one call at a time on state the test writes itself, so no
// result is computed from samples. What a test sees depends on the code, the flags and what the
// previous call left behind.
class ResultDisplay : public test::ResultStep {
 protected:
  // Runs the display stage without the rule stage that would work out the code, so
  // HeartRateBelowGolden keeps whatever value the test gave it.
  void show(int32_t code) {
    e.SignalErrorCode = code;
    e.ErrorDisplayStage();
  }
  // Text colours of one window's readouts: pulse distention, breath distention, heart rate,
  // SpO2, breath rate.
  std::array<vb::Color, 5> form4Colours() const {
    const Form4& f = h.sys.Form4;
    return {f.Text6.foreColor(), f.Text15.foreColor(), f.Text7.foreColor(), f.Text8.foreColor(), f.Text9.foreColor()};
  }
  std::array<vb::Color, 5> form9Colours() const {
    // Breath distention sits in Text2 here and in Text15 on Form4; keeping the order of
    // form4Colours lets one expected array check both windows.
    const Form9& f = h.sys.Form9;
    return {f.Text6.foreColor(), f.Text2.foreColor(), f.Text7.foreColor(), f.Text8.foreColor(), f.Text9.foreColor()};
  }
};

// Red marks a valid pulse or SpO2 value, blue a valid breath value, and grey a value that does not
// count.
constexpr vb::Color R = colors::Red, B = colors::Blue, G = colors::LightGrey;

TEST_F(ResultDisplay, EveryCode) {
  g.BreathDistentionEnabled = true;
  struct Case {
    int32_t code;
    const char* banner;  // empty: hidden
    vb::Color chart;
    std::array<vb::Color, 5> readouts;
  } cases[] = {
      {0, "", colors::Black, {R, B, R, R, B}},
      {1, "1-Unstable Pulse", colors::DarkOlive, {R, B, R, R, B}},
      {2, "2-Lost Pulse", colors::DarkOlive, {G, G, G, R, G}},
      {3, "3-Lost Breath Rate", colors::Black, {R, G, R, R, G}},
      {4, "4-Lost SpO2", colors::DarkOlive, {R, B, R, G, B}},
      {5, "5-Unstable Pulse & Lost SpO2", colors::DarkOlive, {G, G, G, G, G}},
      {6, "6-Lost Signal", colors::DarkOlive, {G, G, G, G, G}},
      {7, "7-Lost Breath Rate & Lost SpO2", colors::DarkOlive, {R, G, R, G, G}},
      {8, "8-Breathing Artifact", colors::DarkOlive, {G, G, G, G, G}},
      {9, "9-Signal Optimization", colors::DarkOlive, {G, G, G, G, G}},
  };
  // One system takes the codes in turn, so a row also checks that the stage undoes the row before:
  // code 3 has to bring the heart rate back to red and the chart back to black after code 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    show(c.code);
    for (const vb::TextBox* banner : {&h.sys.Form4.Text12, &h.sys.Form9.Text12}) {
      EXPECT_EQ(banner->visible(), c.code != 0);
      if (c.code != 0) {
        EXPECT_EQ(banner->text(), c.banner);
      }
    }
    EXPECT_EQ(h.sys.Form4.CStripChart1.plotAreaColor(), c.chart);
    EXPECT_EQ(h.sys.Form9.CStripChart1.plotAreaColor(), c.chart);
    EXPECT_EQ(form4Colours(), c.readouts);
    EXPECT_EQ(form9Colours(), c.readouts);
  }
}

// Motion or an SpO2 jump (code 7), the breath rules (3) or a steady SpO2 (4) replace the lost
// pulse of a heart rate far under the golden one; the heart rate stays grey all the same, and
// only the heart rate.
TEST_F(ResultDisplay, AHeartRateUnderTheGoldenOneStaysGreyUnderALaterCode) {
  g.BreathDistentionEnabled = true;
  struct Case {
    int32_t code;
    std::array<vb::Color, 5> readouts;
  } cases[] = {
      {0, {R, B, G, R, B}}, {3, {R, G, G, R, G}}, {4, {R, B, G, G, B}}, {7, {R, G, G, G, G}}, {6, {G, G, G, G, G}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The rule stage normally sets this flag; switching it by hand separates its effect from the
    // code's. Under code 3 the heart rate is grey with the flag and red without it.
    e.HeartRateBelowGolden = true;
    show(c.code);
    EXPECT_EQ(form4Colours(), c.readouts);
    EXPECT_EQ(form9Colours(), c.readouts);
    e.HeartRateBelowGolden = false;
    show(c.code);
    // Code 6 greys the heart rate by itself, so clearing the flag brings red back for the other
    // four codes only.
    EXPECT_EQ(h.sys.Form4.Text7.foreColor(), c.code == 6 ? G : R);
  }
}

TEST_F(ResultDisplay, NoErrorAfterALostSignalHidesTheBannerWithItsText) {
  show(6);
  show(0);
  EXPECT_FALSE(h.sys.Form4.Text12.visible());
  EXPECT_EQ(h.sys.Form4.Text12.text(), "6-Lost Signal");
}

TEST_F(ResultDisplay, BreathDistentionNotMeasuredStaysGrey) {
  g.BreathDistentionEnabled = false;
  show(0);
  EXPECT_EQ(h.sys.Form4.Text15.foreColor(), G);
  EXPECT_EQ(h.sys.Form9.Text2.foreColor(), G);
}

TEST_F(ResultDisplay, ACodeOutsideTheTableChangesNothing) {
  show(6);
  // Codes 0 to 9 have a display; 12 has none, so the banner's text and visibility must still be
  // those of code 6.
  show(12);
  EXPECT_EQ(h.sys.Form4.Text12.text(), "6-Lost Signal");
  EXPECT_TRUE(h.sys.Form4.Text12.visible());
}

TEST_F(ResultDisplay, TheSummaryRowOnlyDuringAnAutoCycle) {
  Form30& f30 = h.sys.Form30;
  // Subjects count from 1 and the summary rows from 0, so subject 3 owns index 2.
  g.CurrentSubject = 3;
  const vb::Color before = f30.Text8(2).foreColor();
  show(4);
  EXPECT_EQ(f30.Text8(2).foreColor(), before);
  g.AutoCycleActive = true;
  show(4);
  EXPECT_EQ(f30.Text8(2).foreColor(), G);
  EXPECT_EQ(f30.Text7(2).foreColor(), R);
  EXPECT_EQ(f30.Text8(3).foreColor(), before);
}

// No block arrives: every readout greys out whatever the last code was, and nothing else of the
// display moves; the next result step colours them by its code again.
TEST_F(ResultDisplay, ReadoutsOfAScanThatEndedGreyOutUntilTheNextStep) {
  g.BreathDistentionEnabled = true;
  g.AutoCycleActive = true;
  g.CurrentSubject = 3;
  Form30& f30 = h.sys.Form30;
  show(0);
  // A reading is put in the box to show that greying changes its colour and keeps its text.
  h.sys.Form4.Text8.setText("97.4 %");
  const vb::Color otherRow = f30.Text8(3).foreColor();
  showReadoutsUnmeasured(h.sys);
  const std::array<vb::Color, 5> allGrey{G, G, G, G, G};
  EXPECT_EQ(form4Colours(), allGrey);
  EXPECT_EQ(form9Colours(), allGrey);
  EXPECT_EQ((std::array<vb::Color, 5>{f30.Text6(2).foreColor(), f30.Text15(2).foreColor(), f30.Text7(2).foreColor(),
                                      f30.Text8(2).foreColor(), f30.Text9(2).foreColor()}),
            allGrey);
  EXPECT_EQ(f30.Text8(3).foreColor(), otherRow);
  EXPECT_EQ(h.sys.Form4.Text8.text(), "97.4 %");
  EXPECT_FALSE(h.sys.Form4.Text12.visible());
  EXPECT_EQ(h.sys.Form4.CStripChart1.plotAreaColor(), colors::Black);
  show(0);
  EXPECT_EQ(form4Colours(), (std::array<vb::Color, 5>{R, B, R, R, B}));
}

TEST(ResultHandOffSeconds, ResultStepIsOnePointTwoHeartPeriods) {
  // A heart period is 60 / rate seconds, so a step is 72 / rate: 72 / 600 = 0.12 s and 72 / 60 =
  // 1.2 s.
  EXPECT_FLOAT_EQ(resultStepSeconds(600), 0.12f);
  EXPECT_FLOAT_EQ(resultStepSeconds(60), 1.2f);
}

// The time-out timer's state picks the rule. Clear (0), only a rate above 90 counts, so 90 itself
// gives nothing. Ticked (1), a step without a rate still counts, as count / 300 seconds, or as 72
// / 450 = 0.16 s if the count is 0 too. Greyed (2), nothing counts even at 600.
TEST(ResultHandOffSeconds, AutoCycleDwell) {
  struct Case {
    const char* name;
    float rate;
    int16_t timeOutTimer;
    int32_t count;
    std::optional<float> seconds;
  } cases[] = {
      {"timer clear, rate 80", 80, 0, 300, std::nullopt},
      {"timer clear, rate 90", 90, 0, 300, std::nullopt},
      {"timer clear, rate 600", 600, 0, 300, 0.12f},
      {"timer ticked, rate 600", 600, 1, 300, 0.12f},
      {"timer ticked, no rate: the window's length", 0, 1, 400, 400.0f / 300.0f},
      {"timer ticked, no rate, no window: a step at 450", 0, 1, 0, 0.16f},
      {"timer greyed", 600, 2, 300, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<float> s = autoCycleDwellSeconds(c.rate, c.timeOutTimer, c.count);
    // An ASSERT, because both values are dereferenced below and a mismatch must stop the test
    // first.
    ASSERT_EQ(s.has_value(), c.seconds.has_value());
    if (s) {
      EXPECT_NEAR(*s, *c.seconds, 1e-6);
    }
  }
}

TEST_F(ResultDisplay, HandOffPublishesTheCodeAndFeedsQuickAveragingOnlyWithAHeartRate) {
  g.QuickAveragingActive = true;
  g.AveragingSeconds = 100;
  e.SignalErrorCode = 0;
  // Without a heart rate the step has no length to add, so even a code of 0 must leave the
  // averages untouched.
  e.averagePulse = 0;
  int32_t count = 300;
  e.ResultHandOffStage(count);
  EXPECT_EQ(g.QuickAverage.AvgHeartRateCount, 0);
  EXPECT_EQ(g.QuickAverage.AvgSpO2Time, 0);

  e.SignalErrorCode = 4;
  e.averagePulse = 600;
  e.ResultHandOffStage(count);
  EXPECT_EQ(e.bad_pulse, 4);
  EXPECT_EQ(g.TrendHistory.HistErrorCode[999], 4);
  EXPECT_EQ(g.QuickAverage.AvgHeartRateCount, 1);
  EXPECT_FLOAT_EQ(g.QuickAverage.AvgHeartRateTime, 0.12f);
  EXPECT_EQ(g.QuickAverage.AvgSpO2Count, 0);  // code 4 leaves SpO2 invalid
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// The hand-off to the auto cycle, seen through the multiplexer's own dwell and time-out totals.
class AutoCycleHandOff : public test::ResultStep {
 protected:
  // Subjects 1 and 2 are ticked, so the cycle has somewhere to move on to, and a subject is
  // finished after 5 seconds of valid time.
  AutoCycleHandOff() {
    g.AutoCycleActive = true;
    g.AutoCycleInterval = 5;
    g.CurrentSubject = 1;
    h.sys.Form28.Check1(0).setValue(1);
    h.sys.Form28.Check1(1).setValue(1);
    h.sys.Form28.Option3.setValue(true);  // the heart rate's valid codes count
    e.SignalErrorCode = 0;
  }
  void handOff(int32_t count = 300) { e.ResultHandOffStage(count); }
};

TEST_F(AutoCycleHandOff, WithTheTimeOutTimerClearOnlyHeartRatesAbove90Count) {
  h.sys.Form30.Check1.setValue(0);
  // By the 72 / rate rule 80 would be 0.9 s, yet nothing is added since the rate is not above 90.
  e.averagePulse = 80;
  handOff();
  EXPECT_EQ(g.ValidTimeAccumulated, 0);
  e.averagePulse = 600;
  handOff();
  EXPECT_FLOAT_EQ(g.ValidTimeAccumulated, 0.12f);
}

TEST_F(AutoCycleHandOff, WithTheTimeOutTimerTickedAStepWithoutARateCountsItsWindow) {
  h.sys.Form30.Check1.setValue(1);
  e.averagePulse = 0;
  handOff(400);
  EXPECT_FLOAT_EQ(g.TimeoutAccumulated, 400.0f / 300.0f);
  EXPECT_EQ(g.CurrentSubject, 1);
}

TEST_F(AutoCycleHandOff, ASubjectJustSelectedIsNotChargedWithTheStep) {
  h.sys.Form30.Check1.setValue(1);
  // 4.95 + 0.12 = 5.07 passes the interval of 5, so this one call finishes subject 1 and selects
  // subject 2.
  g.ValidTimeAccumulated = 4.95f;
  e.averagePulse = 600;
  handOff();
  EXPECT_EQ(g.CurrentSubject, 2);
  // One call only: the new subject starts from nothing.
  EXPECT_EQ(g.ValidTimeAccumulated, 0);
  EXPECT_EQ(g.TimeoutAccumulated, 0);
}

}  // namespace
}  // namespace vantrel
