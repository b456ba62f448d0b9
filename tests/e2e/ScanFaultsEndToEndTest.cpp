// The scan going wrong under a monitored subject: the board returning a status code, the scan
// stalling, the board going away. The operator is warned with the monitoring window's scan
// warning; a scan that has ended greys out every readout, as for an invalid value, so frozen
// numbers do not pass for a living subject. It comes back with Start/Reset once the hardware is
// there again, and until then Start/Reset only brings the warning back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "monitor/Form28.h"
#include "monitor/Form30.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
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

// The five readouts of a window or summary row: pulse distention, breath distention, heart
// rate, SpO2, breath rate.
using Readouts = std::vector<const vb::TextBox*>;
Readouts monitoringReadouts(const Form4& f) { return {&f.Text6, &f.Text15, &f.Text7, &f.Text8, &f.Text9}; }
Readouts monitoringReadouts(const Form9& f) { return {&f.Text6, &f.Text2, &f.Text7, &f.Text8, &f.Text9}; }
Readouts summaryRow(const Form30& f, int16_t row) {
  return {&f.Text6(row), &f.Text15(row), &f.Text7(row), &f.Text8(row), &f.Text9(row)};
}

int greyCount(const Readouts& readouts) {
  int n = 0;
  for (const vb::TextBox* t : readouts) n += t->foreColor() == vb::colors::LightGrey;
  return n;
}

std::vector<std::string> texts(const Readouts& readouts) {
  std::vector<std::string> out;
  for (const vb::TextBox* t : readouts) out.push_back(t->text());
  return out;
}

// The heart rate and SpO2 readouts in their normal red: the values are to be trusted.
bool heartRateAndSpO2Shown(const Readouts& r) {
  return r[2]->foreColor() == vb::colors::Red && r[3]->foreColor() == vb::colors::Red;
}

// A steady anesthetized mouse on a small collar, on a board with the fault.
test::ScenarioRow steadyMouse(const ScanFault& f) {
  test::ScenarioRow row{"scan fault", "adult-mouse", "small-collar", false, 2, 11, {95, 560, 100, 120, 0, 37},
                        R"("variability": 0.002)", 0};
  row.board = f.board;
  return row;
}

class ScanFaultsEndToEnd : public ::testing::TestWithParam<ScanFault> {};

TEST_P(ScanFaultsEndToEnd, TheOperatorIsWarnedAndStartResetBringsTheReadingsBack) {
  const ScanFault& f = GetParam();
  const test::ScenarioRow row = steadyMouse(f);
  test::Harness h(test::scenarioBoards(row));
  test::monitorSubject(h, row);
  h.dialogs.clear();
  h.advance(kFaultAt - 1);
  ASSERT_EQ(warnings(h), 0);
  ASSERT_NEAR(test::read(h, kFaultAt).heartRate, row.truth.heartRate, 0.015 * row.truth.heartRate);

  const Readouts form4 = monitoringReadouts(h.sys.Form4), form9 = monitoringReadouts(h.sys.Form9);
  ASSERT_TRUE(heartRateAndSpO2Shown(form4));

  // The fault: the status code warns with every block and the readings go on; a scan that has
  // ended warns once, takes no more result steps and greys out all ten readouts, which keep
  // their last texts.
  h.advance(6);
  const std::vector<std::string> shownAt35 = texts(form4);
  const int stepsInFault = stepsOver(h, 5);  // 35 to 40 s
  const int firstWarnings = warnings(h);
  std::printf("[scan fault] %s at 40 s: SpO2 \"%s\" HR \"%s\" BR \"%s\" PD \"%s\", %d of 10 readouts grey\n", f.name,
              form4[3]->text().c_str(), form4[2]->text().c_str(), form4[4]->text().c_str(), form4[0]->text().c_str(),
              greyCount(form4) + greyCount(form9));
  if (f.scanGoesOn) {
    const double blocks = (40 - kFaultAt) / kScanBlockSeconds;
    EXPECT_NEAR(firstWarnings, blocks, 1.0);
    EXPECT_GT(stepsInFault, 25);  // about 7 a second
    EXPECT_NEAR(test::read(h, 40).heartRate, row.truth.heartRate, 0.015 * row.truth.heartRate);
    EXPECT_TRUE(heartRateAndSpO2Shown(form4));
    EXPECT_TRUE(heartRateAndSpO2Shown(form9));
  } else {
    EXPECT_EQ(firstWarnings, 1);
    EXPECT_EQ(stepsInFault, 0);
    EXPECT_EQ(greyCount(form4), 5);
    EXPECT_EQ(greyCount(form9), 5);
    EXPECT_EQ(texts(form4), shownAt35);
    EXPECT_NE(form4[3]->text(), "0");  // the last SpO2, not a cleared readout
  }

  // Start/Reset while the hardware is still wrong: an ended scan warns once more, and the
  // cleared readouts stay grey.
  h.press(h.sys.Form4.CommandButton1);
  const int stepsAfterFirstRestart = stepsOver(h, 8);  // 40 to 48 s
  if (f.scanGoesOn) {
    EXPECT_GT(stepsAfterFirstRestart, 0);
  } else {
    EXPECT_EQ(warnings(h), 2);
    EXPECT_EQ(stepsAfterFirstRestart, 0);
    EXPECT_EQ(greyCount(form4) + greyCount(form9), 10);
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
  EXPECT_TRUE(heartRateAndSpO2Shown(form4));  // the result steps colour them again
  EXPECT_TRUE(heartRateAndSpO2Shown(form9));
}

// During an auto cycle the current subject's summary row follows the monitoring windows: an
// ended scan greys it out, a status code that comes with the blocks leaves it as it was.
TEST_P(ScanFaultsEndToEnd, AnEndedScanGreysTheCurrentSummaryRow) {
  const ScanFault& f = GetParam();
  const test::ScenarioRow row = steadyMouse(f);
  test::Harness h(test::scenarioBoards(row));
  test::monitorSubject(h, row);
  // Subject 1 alone, for longer than the run: the cycle stays on it.
  Form28& mux = h.sys.Form28;
  h.press(h.sys.Form4.Command13);  // "Multiplexer Menu"
  h.press(mux.Command6);           // the auto cycle's mode
  mux.Check1(0).setValue(vb::CheckBox::Checked);
  mux.Combo1.setText("9999");
  h.press(mux.CommandButton1);  // "Start Auto Cycle"
  ASSERT_TRUE(h.sys.Globals.AutoCycleActive);
  const Readouts summary = summaryRow(h.sys.Form30, 0);
  h.advance(kFaultAt - 1);
  ASSERT_TRUE(heartRateAndSpO2Shown(summary));

  h.advance(6);
  const std::vector<std::string> shownAt35 = texts(summary);
  h.advance(5);
  ASSERT_EQ(h.sys.Globals.CurrentSubject, 1);
  if (f.scanGoesOn) {
    EXPECT_TRUE(heartRateAndSpO2Shown(summary));
  } else {
    EXPECT_EQ(greyCount(summary), 5);
    EXPECT_EQ(texts(summary), shownAt35);
    EXPECT_NE(summary[3]->text(), "0");
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, ScanFaultsEndToEnd, ::testing::ValuesIn(kScanFaults),
                         [](const ::testing::TestParamInfo<ScanFault>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel
