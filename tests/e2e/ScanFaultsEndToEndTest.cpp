// The scan going wrong under a monitored subject: the board returning a status code, the scan
// stalling, the board going away. The operator is warned with the monitoring window's scan
// warning; a scan that has ended comes back with Start/Reset once the hardware is there again,
// and until then Start/Reset only brings the warning back.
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

const char* const kWarningTitle = "WARNING";
const char* const kWarning =
    "The system might be nearing the end of its available system rescources. Please close any unused applications "
    "before proceeding.";
constexpr double kScanBlockSeconds = 217.0 / 300.0;

// Each fault starts at 30 s; the stall and the absence end at 45 s.
constexpr double kFaultAt = 30, kFaultEnds = 45;

struct ScanFault {
  const char* name;
  const char* board;  // the oximeter board's fault settings
  bool scanGoesOn;    // a status code comes with every block; the other faults end the scan
};
const ScanFault kScanFaults[] = {
    {"StatusCode", R"("statusCode": {"code": 3, "from": 30})", true},
    {"Stall", R"("stopsDeliveringAt": 30, "deliversAgainAt": 45)", false},
    {"BoardGone", R"("disappears": {"at": 30, "returnsAt": 45})", false},
};

// The messages shown so far, each of them the scan warning.
int warnings(const test::Harness& h) {
  for (const auto& m : h.dialogs.messages()) {
    EXPECT_EQ(m.title, kWarningTitle);
    EXPECT_EQ(m.text, kWarning);
  }
  return int(h.dialogs.messages().size());
}

// Result steps taken over the next `seconds`.
int stepsOver(test::Harness& h, double seconds) {
  test::LastMinute window(h, 0, 0);
  window.take(test::read(h, 0));
  h.advance(seconds);
  return window.steps();
}

class ScanFaultsEndToEnd : public ::testing::TestWithParam<ScanFault> {};

TEST_P(ScanFaultsEndToEnd, TheOperatorIsWarnedAndStartResetBringsTheReadingsBack) {
  const ScanFault& f = GetParam();
  test::ScenarioRow row{"scan fault", "adult-mouse", "small-collar", false, 2, 11, {95, 560, 100, 120, 0, 37},
                        R"("variability": 0.002)", 0};
  row.board = f.board;
  test::Harness h(test::scenarioBoards(row));
  test::monitorSubject(h, row);
  h.dialogs.clear();
  h.advance(kFaultAt - 1);
  ASSERT_EQ(warnings(h), 0);
  ASSERT_NEAR(test::read(h, kFaultAt).heartRate, row.truth.heartRate, 0.015 * row.truth.heartRate);

  // The fault: the status code warns with every block and the readings go on; a scan that has
  // ended warns once and takes no more result steps.
  h.advance(6);
  const int stepsInFault = stepsOver(h, 5);  // 35 to 40 s
  const int firstWarnings = warnings(h);
  if (f.scanGoesOn) {
    const double blocks = (40 - kFaultAt) / kScanBlockSeconds;
    EXPECT_NEAR(firstWarnings, blocks, 1.0);
    EXPECT_GT(stepsInFault, 25);  // about 7 a second
    EXPECT_NEAR(test::read(h, 40).heartRate, row.truth.heartRate, 0.015 * row.truth.heartRate);
  } else {
    EXPECT_EQ(firstWarnings, 1);
    EXPECT_EQ(stepsInFault, 0);
  }

  // Start/Reset while the hardware is still wrong: an ended scan warns once more.
  h.press(h.sys.Form4.CommandButton1);
  const int stepsAfterFirstRestart = stepsOver(h, 8);  // 40 to 48 s
  if (f.scanGoesOn) {
    EXPECT_GT(stepsAfterFirstRestart, 0);
  } else {
    EXPECT_EQ(warnings(h), 2);
    EXPECT_EQ(stepsAfterFirstRestart, 0);
  }

  // Start/Reset once the board delivers again: the readings come back to the subject's numbers.
  h.advance(kFaultEnds + 5 - 48);
  const int warningsBeforeRestart = warnings(h);
  Readings r;
  test::LastMinute after(h, 60, 30);
  const double back = test::secondsUntilBack(h, row.truth, after, r);
  std::printf("[scan fault] %s: %d warnings by 40 s, %d steps 35 to 40 s, %d steps after Start/Reset in the fault, "
              "back %.1f s after Start/Reset; SpO2 %.2f HR %.1f code %d\n",
              f.name, firstWarnings, stepsInFault, stepsAfterFirstRestart, back, r.spo2, r.heartRate, r.errorCode);
  if (!f.scanGoesOn) {
    EXPECT_EQ(warnings(h), warningsBeforeRestart);  // nothing more is wrong
  }
  EXPECT_FALSE(h.ended());
  EXPECT_GT(after.steps(), 100);
  ASSERT_GE(back, 0);
  EXPECT_LE(back, 30);
  EXPECT_NEAR(r.spo2, row.truth.spo2, 1.0);
  EXPECT_NEAR(r.heartRate, row.truth.heartRate, 0.015 * row.truth.heartRate);
  EXPECT_EQ(r.errorCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, ScanFaultsEndToEnd, ::testing::ValuesIn(kScanFaults),
                         [](const ::testing::TestParamInfo<ScanFault>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel
