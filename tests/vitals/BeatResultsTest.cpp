// The whole result step called as the hub calls it: its stages in order, each seeing what the
// earlier ones and the previous step left.
#include <gtest/gtest.h>

#include "monitor/Form9.h"
#include "vitals/ResultStepFixture.h"

namespace vantrel {
namespace {

using test::windowForSpO2;

class BeatResults : public test::ResultStep {
 protected:
  BeatResults() {
    // An anesthetized mouse on a small collar sensor, beats accepted, breathing at 100.
    g.SensorTypeFlags.choose(SensorType::SmallCollar);
    g.MinRedDCMean = 1;
    g.BreathDistentionEnabled = true;
    e.RedDCMean = e.IRDCMean = 3;
    e.currentgain = 1;
    e.firstcalcRR = true;
    e.RedLastBeatAge = e.IRLastBeatAge = 45;
    e.PDHistory = {150, 150, 150, 150, 0, 0, 0, 0, 0, 0};
    e.IRBeatLightRatio = 0.99f;
    g.AlarmLimits = AlarmLimits{10, 120, 70, 40, 80, 800, 900, 100, 450, 120, 1.0f, 0.2f, 1 / 7.5f, 1 / 3.5f};
    h.sys.Form7.Check6.setValue(1);  // heart rate low on
  }
  // One beat window of a subject at 400 beats per minute, its SpO2 moving about 95.
  void beat(double spo2 = 95) {
    e.RedPulse = e.IRPulse = 400;
    e.NewSpO2 = float(spo2);
    e.BreathRate = (++n_ % 2) ? 100.0f : 100.5f;
    calcBeatResults(windowForSpO2(spo2));
  }
  int n_ = 0;
};

TEST_F(BeatResults, CleanWindowsReachTheOperator) {
  for (int i = 0; i < 10; ++i) beat(94.5 + 0.1 * (i % 2));
  EXPECT_TRUE(e.firstcalcSpO2);
  EXPECT_EQ(e.SignalErrorCode, 0);
  EXPECT_EQ(e.bad_pulse, 0);
  EXPECT_FALSE(h.sys.Form4.Text12.visible());
  EXPECT_EQ(e.averagePulse, 400);
  EXPECT_EQ(h.sys.Form4.Text7.text(), "400 bpm");
  EXPECT_EQ(h.sys.Form9.Text7.text(), "400 bpm");
  // Ten window values and ten per-beat values, alternately 94.5 and 94.6, average to 94.55.
  EXPECT_NEAR(e.blSpO2, 94.55f, 0.001f);
  // The shown SpO2 is the collar calibration of that average, above its threshold 85.486:
  // 100.017 x (1 - exp(-(94.55 - 12 / 1.2618 - 69.1737)^0.5717)) = 99.239.
  EXPECT_NEAR(e.AveragedSpO2, 99.239f, 0.002f);
  EXPECT_EQ(h.sys.Form4.Text8.text(), "99.2 %");
  EXPECT_NEAR(g.TrendHistory.HistSpO2[999], 99.239f, 0.002f);
  EXPECT_EQ(g.TrendHistory.HistErrorCode[999], 0);
}

TEST_F(BeatResults, ALostSignalLatchesAtTheNextStep) {
  beat();
  e.RedSmall = true;
  beat();
  EXPECT_EQ(e.SignalErrorCode, 6);
  EXPECT_EQ(e.bad_pulse, 6);
  EXPECT_EQ(h.sys.Form4.Text12.text(), "6-Lost Signal");
  EXPECT_TRUE(h.sys.Form4.Text12.visible());
  EXPECT_EQ(g.TrendHistory.HistErrorCode[999], 6);
  EXPECT_FALSE(g.LostSignalLatch);  // set from the previous step's code

  // The swing is back, but the rates disagree: the latch sets from the last code and holds.
  e.RedSmall = false;
  e.NewSpO2 = 95;
  e.RedPulse = 300;
  e.IRPulse = 400;
  calcBeatResults(windowForSpO2(95));
  EXPECT_TRUE(g.LostSignalLatch);
  EXPECT_EQ(e.RedPulse, 0);
  EXPECT_EQ(e.SignalErrorCode, 6);  // the latch itself keeps the code
  EXPECT_EQ(e.averagePulse, 400);   // held while latched

  // Agreeing rates above 90 release it.
  e.RedPulse = 410;
  e.IRPulse = 400;
  calcBeatResults(windowForSpO2(95));
  EXPECT_FALSE(g.LostSignalLatch);
  EXPECT_EQ(e.averagePulse, 405);
}

TEST_F(BeatResults, SlowBeatsAreBlankedAndRaiseNoLowAlarm) {
  beat();
  e.RedLastBeatAge = e.IRLastBeatAge = 210;
  e.RedPulse = e.IRPulse = 100;
  e.NewSpO2 = 95;
  calcBeatResults(windowForSpO2(95));
  EXPECT_EQ(e.averagePulse, 0);
  EXPECT_TRUE(e.firstcalcHR);
  EXPECT_EQ(h.sys.Form4.Text7.text(), "0 bpm");
  EXPECT_FALSE(g.AlarmActive.HRLowAlarm);
}

}  // namespace
}  // namespace vantrel
