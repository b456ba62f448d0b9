// Pause and Stop in the middle of a run, then Start/Reset: the run comes back to the subject's
// numbers as from a start, and while stopped no result steps are taken.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "monitor/Form4.h"
#include "shell/Form1.h"
#include "support/E2eMeasures.h"
#include "support/Scenarios.h"

namespace vantrel {
namespace {

using test::Readings;

struct Interruption {
  const char* name;
  blocks::CommandButton Form4::*button;
};

// Pause puts the outputs at 0 and keeps the drive levels; Stop ends the scan. Neither takes a
// result step until Start/Reset.
const Interruption kInterruptions[] = {
    {"Pause", &Form4::CommandButton2},
    {"Stop", &Form4::CommandButton3},
};

class RunControlEndToEnd : public ::testing::TestWithParam<Interruption> {};

TEST_P(RunControlEndToEnd, StartResetBringsTheReadingsBack) {
  const Interruption& it = GetParam();
  test::ScenarioRow row{"run control", "adult-mouse", "small-collar", false, 2, 11, {95, 560, 100, 120, 0, 37},
                        R"("variability": 0.002)", 0};
  test::Harness h(test::scenarioBoards(row));
  test::monitorSubject(h, row);
  h.advance(40);
  ASSERT_NEAR(test::read(h, 40).heartRate, 560, 0.015 * 560);

  h.press(h.sys.Form4.*it.button);
  test::LastMinute held(h, 10, 10);
  held.take(test::read(h, 0));  // marks the history at the press
  h.advance(10);
  const int stepsWhileHeld = held.steps();
  const int32_t codeWhileHeld = h.sys.Form1.bad_pulse;

  Readings r;
  test::LastMinute after(h, 60, 30);
  const double back = test::secondsUntilBack(h, row.truth, after, r);  // Start/Reset, then a minute
  std::printf("[run] %s: %d result steps in 10 s held (code %d); back within tolerance %.1f s after Start/Reset; "
              "at 60 s SpO2 %.2f HR %.1f code %d; %d steps in the last 30 s, %.2f clean\n",
              it.name, stepsWhileHeld, codeWhileHeld, back, r.spo2, r.heartRate, r.errorCode, after.steps(),
              after.cleanShare());
  EXPECT_EQ(stepsWhileHeld, 0);
  EXPECT_GT(after.steps(), 100);  // result steps again, about 7 a second
  EXPECT_GE(after.cleanShare(), 0.9);
  ASSERT_GE(back, 0);
  EXPECT_LE(back, 30);
  EXPECT_NEAR(r.spo2, 95, 1.0);
  EXPECT_NEAR(r.heartRate, 560, 0.015 * 560);
  EXPECT_EQ(r.errorCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Interruptions, RunControlEndToEnd, ::testing::ValuesIn(kInterruptions),
                         [](const ::testing::TestParamInfo<Interruption>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel
