// Result smoothing: the window starts' steps, the averages over entries with an SpO2, and
// the readouts written from them.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "monitor/Form30.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "monitor/SmoothingSteps.h"
#include "shell/Form1.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

struct StartCase {
  int32_t start, n, factor;
  int32_t settled;  // after enough calls
  int32_t calls;    // calls until it first gets there
};

TEST(SmoothingSteps, WindowStartsStepTowardTheFactorsLength) {
  const StartCase cases[] = {
      {99, 100, 4, 0, 99},   // all 100 entries after 99 calls
      {99, 100, 2, 75, 24},  // newest 25
      {60, 100, 2, 75, 15},  // from below it grows
      {99, 100, 3, 50, 49},
      {49, 50, 2, 37, 12},   // the target 37.5 lies between two indexes
      {10, 50, 2, 37, 27},
      {49, 50, 3, 25, 24},
      {20, 50, 1, 49, 29},
      {33, 50, 0, 33, 0},    // other factors leave it
      {33, 50, 5, 33, 0},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " n " << c.n << " factor " << c.factor);
    int32_t s = c.start;
    int32_t firstAt = s == c.settled ? 0 : -1;
    for (int32_t k = 1; k <= 200; ++k) {
      s = smoothing::stepWindowStart(s, c.n, c.factor);
      if (firstAt < 0 && s == c.settled) firstAt = k;
    }
    EXPECT_EQ(s, c.settled);
    EXPECT_EQ(firstAt, c.calls);
  }
}

TEST(SmoothingSteps, MeanTakesOnlyKeyedEntriesFromTheStart) {
  const std::vector<float> values = {100, 2, 4, 6, 8};
  const std::vector<float> key = {1, 0, 1, 1, 0};
  EXPECT_FLOAT_EQ(smoothing::meanWhereKeyed(values, key, 0), (100 + 4 + 6) / 3.0f);
  EXPECT_FLOAT_EQ(smoothing::meanWhereKeyed(values, key, 1), 5.0f);
  EXPECT_EQ(smoothing::meanWhereKeyed(values, key, 4), 0.0f);  // nothing keyed: 0
}

class ResultSmoothing : public ::testing::Test {
 protected:
  ResultSmoothing() : h(test::simulatedBoards()), e(h.sys.Form1), s(h.sys.Globals.SmoothingWindows) {
    e.firstcalcPD = e.firstcalcBD = e.firstcalcHR = e.firstcalcSpO2 = e.firstcalcRR = true;
    h.sys.Globals.BreathDistentionEnabled = true;
  }
  void smooth(int32_t factor) {
    h.act([&] { h.sys.Form4.Smooth_Data(factor); });
  }
  test::Harness h;
  Form1& e;
  SmoothingWindows& s;
};

TEST_F(ResultSmoothing, WindowGrowsToAllEntriesAndAveragesThem) {
  ASSERT_EQ(s.SmoothWindowStart, 99);
  ASSERT_EQ(s.SmoothHRWindowStart, 49);
  std::vector<float> spo2;
  for (int k = 1; k <= 120; ++k) {
    e.AveragedSpO2 = 80.0f + float(k % 20);
    e.averagePulse = 400.0f + float(k);
    e.pulse_amp = float(k);
    spo2.push_back(e.AveragedSpO2);
    smooth(4);
    if (k == 99) {
      EXPECT_EQ(s.SmoothWindowStart, 0);
    }
  }
  EXPECT_EQ(s.SmoothHRWindowStart, 0);
  // The newest 100 and 50 entries.
  const double spo2Mean = std::accumulate(spo2.end() - 100, spo2.end(), 0.0) / 100.0;
  EXPECT_NEAR(s.SmoothedSpO2, spo2Mean, 1e-3);
  EXPECT_NEAR(s.SmoothedPD, (21.0 + 120.0) / 2.0, 1e-3);
  EXPECT_NEAR(s.SmoothedHR, 400.0 + (71.0 + 120.0) / 2.0, 1e-3);
}

TEST_F(ResultSmoothing, EntriesWithoutSpO2AreLeftOutAndTheReadoutsShowTheMeans) {
  int32_t factor = 4;
  for (int k = 0; k < 10; ++k) smooth(factor);  // the windows take in 11 entries
  // Two entries with an SpO2, one without (distention and breath rate not 0).
  const struct {
    float spo2, pd, br, bd, hr;
    int32_t code;
  } entries[] = {{96, 10, 100, 4, 400, 0}, {0, 500, 500, 500, 500, 4}, {98, 20, 110, 6, 420, 0}};
  for (const auto& x : entries) {
    e.AveragedSpO2 = x.spo2;
    e.pulse_amp = x.pd;
    e.BreathRate = x.br;
    e.WOB = x.bd;
    e.averagePulse = x.hr;
    e.bad_pulse = x.code;
    smooth(factor);
  }
  EXPECT_FLOAT_EQ(s.SmoothedSpO2, 97);
  EXPECT_FLOAT_EQ(s.SmoothedPD, 15);
  EXPECT_FLOAT_EQ(s.SmoothedBR, 105);
  EXPECT_FLOAT_EQ(s.SmoothedBD, 5);
  EXPECT_FLOAT_EQ(s.SmoothedHR, (400.0f + 500 + 420) / 3);  // its own key: the heart rate
  EXPECT_EQ(s.SmoothSpO2Bad[98], 1.0f);                     // code 4 makes SpO2 invalid only
  EXPECT_EQ(s.SmoothBRBad[98], 0.0f);
  EXPECT_EQ(s.SmoothHRBad[48], 0.0f);
  // The history step that follows the means writes the step's own results over them.
  EXPECT_EQ(h.sys.Form4.Text8.text(), "98.0 %");
  EXPECT_EQ(h.sys.Form9.Text6.text(), "20.0 um");
  EXPECT_EQ(h.sys.Form4.Text7.text(), "420 bpm");

  h.sys.Globals.BreathDistentionEnabled = false;
  smooth(factor);
  EXPECT_EQ(h.sys.Form4.Text15.text(), "na");
  EXPECT_EQ(h.sys.Form9.Text2.text(), "na");
}

// During an auto cycle the subject's core-temperature box gets the probe's reading; subjects
// beyond 8 have none.
TEST_F(ResultSmoothing, AutoCycleWritesTheProbeTemperatureIntoTheSubjectsRow) {
  Globals& g = h.sys.Globals;
  g.AutoCycleActive = true;
  int32_t factor = 2;
  const struct {
    int16_t subject;
    float temperature;
    const char* shown;
  } cases[] = {{3, 37.26f, "37.3"}, {8, 36.96f, "37.0"}, {5, 0.0f, "na"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subject);
    g.CurrentSubject = c.subject;
    e.Temperaturecalc = c.temperature;
    smooth(factor);
    EXPECT_EQ(h.sys.Form30.Text4(int16_t(c.subject - 1)).text(), c.shown);
  }
  g.CurrentSubject = 12;
  e.Temperaturecalc = 30.0f;
  smooth(factor);
  for (int16_t row = 0; row < 8; ++row) EXPECT_NE(h.sys.Form30.Text4(row).text(), "30.0") << row;
}

}  // namespace
}  // namespace vantrel
