// Quick averaging: what each code lets accumulate, the averaging time, the texts, completion.
#include <gtest/gtest.h>

#include "monitor/Form11.h"
#include "vitals/ResultStepFixture.h"

namespace vantrel {
namespace {

namespace colors = vb::colors;

// Runs the quick averaging of a diagnostics run one result step at a time and checks what piles up
// in the shared averages and what the window's text boxes show. The fixture opens a run with a 5 s
// averaging time, and a test then calls step() with a signal error code, which decides the
// quantities that gain time and a count. A quantity becomes final once its own time reaches the
// averaging time, and the run ends when all five are final.
class QuickAveraging : public test::ResultStep {
 protected:
  QuickAveraging() {
    // What the diagnostics window does when a run starts.
    g.QuickAverage = vantrel::QuickAverage{};
    g.AveragingSeconds = 5;
    g.QuickAveragingActive = true;
    g.DiagnosticRunActive = true;
    g.BreathDistentionEnabled = true;
    e.pulse_amp = 120;
    e.WOB = 40;
    e.averagePulse = 600;
    e.AveragedSpO2 = 95;
    e.BreathRate = 100;
  }
  // One result step at 600 beats per minute: 0.12 s.
  void step(int32_t code) {
    float beatTime = 0.12f;
    e.UpdateQuickAveraging(beatTime, code);
  }
  const QuickAverage& q() const { return g.QuickAverage; }
  Form11& f11 = h.sys.Form11;
};

// 41 steps of 0.12 s give 4.92 s, still short of the 5 s; the 42nd brings 5.04 s and makes the
// quantities final.
TEST_F(QuickAveraging, AQuantityValidAtEveryStepIsFinalAtItsFortySecondStep) {
  for (int i = 1; i <= 41; ++i) step(0);
  EXPECT_FALSE(q().HeartRateFinal);
  EXPECT_NEAR(q().AvgHeartRateTime, 4.92, 1e-4);
  EXPECT_EQ(f11.Text7.text(), "600 bpm");
  EXPECT_EQ(f11.Text7.foreColor(), colors::LightGrey);
  EXPECT_EQ(h.sound.beeps(), 0);

  step(0);
  EXPECT_TRUE(q().HeartRateFinal && q().PulseDistentionFinal && q().SpO2Final && q().BreathRateFinal &&
              q().BreathDistentionFinal);
  EXPECT_EQ(q().AvgHeartRate, 600);  // the sum became the mean
  EXPECT_EQ(f11.Text7.foreColor(), colors::Red);
  EXPECT_EQ(f11.Text9.foreColor(), colors::Blue);
  EXPECT_EQ(f11.Text6.text(), "120.0 um");
  EXPECT_EQ(f11.Text8.text(), "95.0 %");
  EXPECT_EQ(f11.Text9.text(), "100 brpm");
  // Completion: one beep, the run ends, times and counts zeroed, means kept.
  EXPECT_EQ(h.sound.beeps(), 1);
  EXPECT_FALSE(g.QuickAveragingActive);
  EXPECT_FALSE(g.DiagnosticRunActive);
  EXPECT_EQ(q().AvgHeartRateTime, 0);
  EXPECT_EQ(q().AvgHeartRateCount, 0);
  EXPECT_EQ(q().AvgSpO2, 95);
  EXPECT_EQ(f11.Command1.caption(), "Run New Diagnostics");
}

TEST_F(QuickAveraging, TheAverageIsThePlainMeanOfTheCountedSteps) {
  // 400 + 403 = 803 over two steps: the text already shows the mean while the field keeps the sum,
  // which later steps still add to.
  e.averagePulse = 400;
  step(0);
  e.averagePulse = 403;
  step(0);
  EXPECT_EQ(f11.Text7.text(), "402 bpm");  // 401.5 to the even neighbour
  EXPECT_EQ(q().AvgHeartRate, 803);       // still the running sum
}

TEST_F(QuickAveraging, WhatEachCodeLetsAccumulate) {
  struct Case {
    int32_t code;
    bool pd, bd, hr, spo2, br;
  } cases[] = {
      {0, true, true, true, true, true},    {1, true, true, true, true, true},
      {2, false, false, false, true, false}, {3, true, false, true, true, false},
      {4, true, true, true, false, true},   {5, true, true, true, false, true},
      {6, false, false, false, false, false}, {7, true, false, true, false, false},
      {8, false, false, false, false, false}, {9, false, false, false, false, false},
      {10, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // A fresh record per code keeps the counts at 0 or 1, and one 0.12 s step is far from the
    // completion that would zero them.
    g.QuickAverage = vantrel::QuickAverage{};
    step(c.code);
    EXPECT_EQ(q().AvgPulseDistentionCount, c.pd ? 1 : 0);
    EXPECT_EQ(q().AvgBreathDistentionCount, c.bd ? 1 : 0);
    EXPECT_EQ(q().AvgHeartRateCount, c.hr ? 1 : 0);
    EXPECT_EQ(q().AvgSpO2Count, c.spo2 ? 1 : 0);
    EXPECT_EQ(q().AvgBreathRateCount, c.br ? 1 : 0);
  }
}

TEST_F(QuickAveraging, LostPulseThroughoutFinishesOnlyTheSpO2) {
  // 100 steps make 12 s, well past the averaging time, but code 2 adds time to SpO2 alone, so the
  // other quantities hold the run open.
  for (int i = 0; i < 100; ++i) step(2);
  EXPECT_TRUE(q().SpO2Final);
  EXPECT_FALSE(q().HeartRateFinal || q().PulseDistentionFinal || q().BreathRateFinal);
  EXPECT_TRUE(g.QuickAveragingActive);
  EXPECT_EQ(h.sound.beeps(), 0);
}

TEST_F(QuickAveraging, BreathDistentionNotMeasuredReadsNaAndHoldsNothingBack) {
  g.BreathDistentionEnabled = false;
  step(0);
  EXPECT_EQ(f11.Text15.text(), "na");
  EXPECT_EQ(f11.Text15.foreColor(), colors::Blue);
  EXPECT_TRUE(q().BreathDistentionFinal);
  EXPECT_EQ(q().AvgBreathDistentionCount, 0);
  // With the step above this makes 42, so the run ends on time: breath distention was marked final
  // at the first step without a count.
  for (int i = 0; i < 41; ++i) step(0);
  EXPECT_FALSE(g.QuickAveragingActive);
}

}  // namespace
}  // namespace vantrel
