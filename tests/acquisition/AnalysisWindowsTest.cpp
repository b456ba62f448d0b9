// The first per-sample stage: the breath window every 257 samples, the beat window and its
// result step, and the wait counters.
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "acquisition/HubTestSupport.h"
#include "monitor/Form6.h"
#include "monitor/Form9.h"

namespace vantrel {
namespace {

using namespace test;

// Raw infrared AC numbered by sample in millivolts, raw infrared DC at 2, every other row 0.
double numbered(int32_t row, int64_t t) { return row == RawIRAC ? 0.001 * double(t) : row == RawIRDC ? 2.0 : 0.0; }
float mv(int64_t t) { return float(0.001 * double(t)); }

TEST_F(HubTest, BreathWindowAtThe257thAndThe514thSample) {
  run(block(256, numbered));
  EXPECT_TRUE(core::isTrigger(f.User4.output()));
  run(block(1, numbered));  // the 257th
  const auto* first = std::get_if<std::vector<float>>(&f.User4.output());
  ASSERT_TRUE(first);
  ASSERT_EQ(first->size(), 1025u);
  for (int k = 0; k < 256; ++k) ASSERT_EQ((*first)[768 + k], mv(k)) << k;
  EXPECT_EQ((*first)[767], 0.0f);
  EXPECT_EQ((*first)[1024], 0.0f);
  EXPECT_EQ(f.BreathAuxWindow[0][1023], 2.0f);
  EXPECT_EQ(f.BreathAuxWindow[1][1023], 0.0f);
  EXPECT_EQ(f.BreathSampleCount, 0);

  run(block(256, numbered));
  EXPECT_EQ(std::get<std::vector<float>>(f.User4.output()), *first);  // not yet
  run(block(1, numbered));  // the 514th
  const auto& second = std::get<std::vector<float>>(f.User4.output());
  // Samples 1 to 256 of the second cycle: the 257th of each cycle never reaches the window.
  EXPECT_EQ(second[512], 0.0f);
  EXPECT_EQ(second[767], mv(255));
  EXPECT_EQ(second[768], mv(257));
  EXPECT_EQ(second[1023], mv(512));
  EXPECT_EQ(second[1024], 0.0f);
  // The rail-hold count rides along with each sample.
  EXPECT_EQ(f.BreathAuxWindow[2][766], 254.0f);
  EXPECT_EQ(f.BreathAuxWindow[2][767], 255.0f);
}

// An infrared AC that crosses 0 from the start, so both window extremes leave 0.
double crossing(int32_t row, int64_t t) {
  if (row == IRAC || row == RedAC) return (t % 20) < 10 ? 1.0 : -1.0;
  return row % 4 >= 2 ? 2.0 : 0.0;
}

TEST_F(HubTest, BeatWindowFiresAt241WithTheLengthAt240) {
  ASSERT_EQ(f.BeatWindowLength, 240.0f);
  run(block(241, crossing));
  EXPECT_EQ(h.sys.Form4.CStripChart1.pointCount(), 0);
  EXPECT_EQ(f.BeatWindowCount, 241);
  run(block(1, crossing));
  // Fitted to the chart: ±1 V with a tenth of the 2 V span either side, the 242 points from
  // the plot's first pixel to its last (the plot lies 2 pixels inside a 466, 312, 600 wide chart).
  const struct {
    instruments::CStripChart* chart;
    double plotWidth;
  } charts[] = {{&h.sys.Form4.CStripChart1, 461}, {&h.sys.Form9.CStripChart1, 307}, {&h.sys.Form6.CStripChart1, 595}};
  for (const auto& [chart, plotWidth] : charts) {
    EXPECT_EQ(chart->pointCount(), 242);
    EXPECT_EQ(chart->traceCount(), 5);
    EXPECT_NEAR(chart->yMin(), -1.2, 1e-9);
    EXPECT_NEAR(chart->yMax(), 1.2, 1e-9);
    EXPECT_NEAR(chart->xSpacing(), plotWidth / 241, 1e-12);
  }
  const auto& w = h.sys.Form4.CStripChart1.data();
  EXPECT_EQ(w(0, 0), 1.0f);
  EXPECT_EQ(w(0, 15), -1.0f);
  EXPECT_EQ(w(4, 241), 1.0f);  // the closing sample (241 % 20 = 1) is the window's last column
  EXPECT_EQ(w(2, 100), 0.0f);
  EXPECT_EQ(f.BeatWindowCount, 0);
  EXPECT_EQ(f.WinIRMax, -5.0f);
  EXPECT_EQ(f.WinIRMin, 5.0f);
}

TEST_F(HubTest, BeatWindowFiresAtTheNextSampleAfterTheLengthDrops) {
  run(block(242, crossing));  // the first window
  run(block(100, crossing));
  ASSERT_EQ(f.BeatWindowCount, 100);
  f.BeatWindowLength = 50.0f;
  run(block(1, crossing));
  EXPECT_EQ(h.sys.Form4.CStripChart1.pointCount(), 101);
  EXPECT_EQ(f.BeatWindowCount, 0);
}

TEST_F(HubTest, WindowExtremesSkipTheFirstFourSamplesAndTiesGoLater) {
  f.BeatWindowCount = 0;
  run(block(8, [](int32_t row, int64_t t) {
    const double ir[] = {9, 9, 9, 9, 2, -1, 2, -1};
    if (row == IRAC) return ir[t];
    if (row == RedAC) return double(t);
    return row == IRDC ? 10.0 + double(t) : 20.0 + double(t);
  }));
  EXPECT_EQ(f.WinIRMax, 2.0f);
  EXPECT_EQ(f.WinRedACAtMax, 6.0f);
  EXPECT_EQ(f.WinIRDCAtMax, 16.0f);
  EXPECT_EQ(f.WinRedDCAtMax, 26.0f);
  EXPECT_EQ(f.WinIRMin, -1.0f);
  EXPECT_EQ(f.WinRedACAtMin, 7.0f);
}

TEST_F(HubTest, LostSignalWindowIsHandedOnAtItsCap) {
  // After a restart the extremes are 0; an infrared AC that never falls below 0 never moves
  // the minimum off 0, so the length alone never closes the window.
  f.BeatWindowCount = 0;
  f.WinIRMax = f.WinIRMin = 0;
  auto above = [](int32_t row, int64_t) { return row == IRAC ? 0.5 : 0.0; };
  run(block(1023, above));
  EXPECT_EQ(h.sys.Form4.CStripChart1.pointCount(), 0);
  EXPECT_EQ(f.BeatWindowCount, 1023);
  run(block(1, above));
  EXPECT_EQ(h.sys.Form4.CStripChart1.pointCount(), 1024);
  EXPECT_EQ(f.BeatWindowCount, 0);
  EXPECT_EQ(f.WinIRMax, -5.0f);  // the next window closes on its length
  run(block(242, above));
  EXPECT_EQ(h.sys.Form4.CStripChart1.pointCount(), 242);
}

TEST_F(HubTest, WaitCountersReachZeroExactlyTheirCountLater) {
  const struct {
    const char* name;
    int16_t Form1::*counter;
    int16_t start;
  } counters[] = {{"RedCNTLTimer", &Form1::RedCNTLTimer, 434}, {"IRCNTLTimer", &Form1::IRCNTLTimer, 868},
                  {"RedGoalTimer", &Form1::RedGoalTimer, 1302}, {"IRGoalTimer", &Form1::IRGoalTimer, 255},
                  {"transWait", &Form1::transWait, 1519},      {"RedGainwait", &Form1::RedGainwait, 10},
                  {"IRGainwait", &Form1::IRGainwait, 434}};
  for (const auto& c : counters) f.*c.counter = c.start;
  f.BeatWindowCount = 0;
  for (int32_t done = 0; done < 1600; done += 1) {
    run(block(1, numbered));
    for (const auto& c : counters) {
      const int32_t left = c.start - (done + 1);
      ASSERT_EQ(f.*c.counter, left > 0 ? left : 0) << c.name << " after " << done + 1;
    }
  }
  f.RedGainwait = -3;
  run(block(5, numbered));
  EXPECT_EQ(f.RedGainwait, -3);
}

TEST_F(HubTest, DeveloperTextsShowTheGoalsFlagsAndTheSecondSample) {
  f.RedDCGoal = 3.25f;
  run(block(217, [](int32_t row, int64_t t) { return row == RawIRDC ? 1.23456 + 0.001 * double(t % 217) : 0.0; }));
  EXPECT_EQ(f.Text1.text(), "3.25");
  EXPECT_EQ(f.Text5.text(), "True");  // a flat AC is small
  EXPECT_EQ(f.Text4.text(), "False");
  EXPECT_EQ(f.Text12.text(), "1.2356");  // 1.23556 at the second sample
}

}  // namespace
}  // namespace vantrel
