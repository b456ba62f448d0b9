// The multiplexer's auto cycle over 16 different subjects at 10 s: after two full cycles every
// summary row shows its own subject's numbers, and none of another's. And the cycle over the
// default sixteen after the ordinary set-up, as a newcomer runs it: round every subject in turn
// without the time-out; the mixed example after that set-up goes round only with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "monitor/Form28.h"
#include "monitor/Form30.h"
#include "monitor/Form4.h"
#include "platform/daq/sim/Scenario.h"
#include "platform/vbrt/NumberParse.h"
#include "shell/Form1.h"
#include "support/DefaultSubjects.h"
#include "support/Scenarios.h"
#include "support/SetupRoad.h"

namespace vantrel {
namespace {

// As the operator goes: the ordinary set-up, Start/Reset, "Multiplexer Menu", "Auto Cycle" and
// every subject ticked, the cycle not yet started.
Form28& toAutoCycleWithEverySubjectTicked(test::Harness& h) {
  test::toMonitoring(h);
  h.press(h.sys.Form4.CommandButton1);
  h.advance(20);
  Form28& mux = h.sys.Form28;
  h.press(h.sys.Form4.Command13);
  h.press(mux.Command6);
  for (int16_t i = 0; i < 16; ++i) h.click(mux.Check1(i));
  return mux;
}

struct Line {
  const char* kind;
  double heartRate, spo2;
};

// Mice and rats on small collars, every heart rate at least 5 % from every other and the
// saturations spread over 84 to 99 %.
const Line kLines[16] = {
    {"adult-mouse", 600, 95},    {"adult-mouse", 520, 90},    {"adult-mouse", 680, 97},    {"adult-mouse", 440, 86},
    {"neonatal-mouse", 400, 93}, {"neonatal-mouse", 560, 88}, {"adult-mouse", 740, 98},    {"adult-mouse", 480, 84},
    {"medium-rat", 350, 96},     {"medium-rat", 300, 91},     {"medium-rat", 380, 87},     {"neonatal-rat", 330, 94},
    {"medium-rat", 270, 89},     {"neonatal-rat", 640, 99},   {"medium-rat", 250, 85},     {"neonatal-rat", 460, 92},
};

constexpr double kSpO2Points = 1.0;
constexpr double kHeartRateShare = 0.015;  // 18000 over whole samples of period, and a margin

std::string scenario() {
  std::string subjects;
  for (int i = 0; i < 16; ++i) {
    char s[256];
    std::snprintf(s, sizeof s,
                  R"(%s{"subject": %d, "kind": "%s", "sensor": "small-collar", "state": "anesthetized", "heartRate": %g, )"
                  R"("spo2": %g, "breathRate": %g, "variability": 0.002})",
                  i ? ", " : "", i + 1, kLines[i].kind, kLines[i].heartRate, kLines[i].spo2, kLines[i].heartRate / 5.5);
    subjects += s;
  }
  return R"({"boards": [{"number": 0, "kind": "oximeter"}, {"number": 1, "kind": "analogOut"},
             {"number": 2, "kind": "multiplexer"}], "subjects": [)" + subjects + "]}";
}

TEST(AutoCycleEndToEnd, EachSummaryRowShowsItsOwnSubjectAfterTwoCycles) {
  test::HarnessOptions o;
  o.simulated = [] { return daq::sim::scenarioFromText(scenario(), "sixteen.json"); };
  test::Harness h(o);
  // The set-up for an anesthetized adult mouse on a small collar, as for line 1.
  test::ScenarioRow road{"line 1", "adult-mouse", "small-collar", false, 2, 11, {}, "", 0};
  test::monitorSubject(h, road);
  h.advance(20);

  Form28& mux = h.sys.Form28;
  h.press(h.sys.Form4.Command13);  // "Multiplexer Menu"
  h.press(mux.Command6);           // the auto cycle's mode
  for (int16_t i = 0; i < 16; ++i) mux.Check1(i).setValue(vb::CheckBox::Checked);
  mux.Combo1.setText("10");
  h.press(mux.CommandButton1);  // "Start Auto Cycle"
  ASSERT_TRUE(h.sys.Globals.AutoCycleActive);
  ASSERT_EQ(h.sys.Globals.CurrentSubject, 1);

  // Two full cycles: back on subject 1 twice. Each subject holds for 10 s of valid signal, or
  // its 30 s time-out.
  int wraps = 0;
  int16_t previous = h.sys.Globals.CurrentSubject;
  std::vector<int> visits(16, 0);
  double t = 0;
  for (; t < 2 * 16 * 35 && wraps < 2; t += 0.5) {
    h.advance(0.5);
    const int16_t now = h.sys.Globals.CurrentSubject;
    if (now != previous) {
      ++visits[size_t(now - 1)];
      if (now == 1) ++wraps;
      previous = now;
    }
  }
  std::printf("[mux] two cycles in %.0f s\n", t);
  ASSERT_EQ(wraps, 2);

  const Form30& summary = h.sys.Form30;
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    const double spo2 = vbrt::val(summary.Text8(int16_t(i)).text());
    const double hr = vbrt::val(summary.Text7(int16_t(i)).text());
    std::printf("[mux] row %2d %-14s SpO2 %s/%g HR %s/%g\n", i + 1, kLines[i].kind,
                summary.Text8(int16_t(i)).text().c_str(), kLines[i].spo2, summary.Text7(int16_t(i)).text().c_str(),
                kLines[i].heartRate);
    EXPECT_GE(visits[size_t(i)], 2);  // every subject visited in both cycles
    EXPECT_NEAR(spo2, kLines[i].spo2, kSpO2Points);
    EXPECT_NEAR(hr, kLines[i].heartRate, kHeartRateShare * kLines[i].heartRate);
    // No leak: the row's heart rate is nearer its own subject's than any other line's.
    for (int j = 0; j < 16; ++j) {
      if (j != i) {
        EXPECT_LT(std::fabs(hr - kLines[i].heartRate), std::fabs(hr - kLines[j].heartRate)) << "line " << j + 1;
      }
    }
  }
}

// The operator's road from a fresh start: the ordinary set-up, Start/Reset, then "Multiplexer
// Menu", "Auto Cycle", every subject ticked, "15" picked from the interval list (5 s of valid
// SpO2 is often over before the first breath rate) and "Start Auto Cycle", the time-out as it
// starts, off. One set-up serves all sixteen, so every subject gives its valid SpO2 and the
// cycle goes round in order.
TEST(AutoCycleEndToEnd, TheDefaultSixteenGoRoundAfterTheOrdinarySetUpWithoutTheTimeOut) {
  test::Harness h(test::simulatedBoards());
  Form28& mux = toAutoCycleWithEverySubjectTicked(h);
  h.select(mux.Combo1, 1);  // "15"
  ASSERT_EQ(mux.Combo1.text(), "15");
  ASSERT_EQ(h.sys.Form30.Check1.value(), vb::CheckBox::Unchecked);
  h.press(mux.CommandButton1);
  ASSERT_TRUE(h.sys.Globals.AutoCycleActive);
  ASSERT_EQ(h.sys.Globals.CurrentSubject, 1);

  // Twice round: the second visit reads each subject with the light control it left behind.
  std::vector<int> order;
  double t = 0;
  for (int16_t previous = 1; t < 2 * 16 * 40 && order.size() < 32; t += 0.5) {
    h.advance(0.5);
    const int16_t now = h.sys.Globals.CurrentSubject;
    if (now != previous) order.push_back(now);
    previous = now;
  }
  std::printf("[default mux] twice round in %.0f s\n", t);
  ASSERT_EQ(order.size(), 32u);
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], int(i + 1) % 16 + 1) << "switch " << i + 1;
  EXPECT_TRUE(h.dialogs.messages().empty());

  const Form30& summary = h.sys.Form30;
  std::vector<double> distention(16);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    const test::DefaultSubject& e = test::kDefaultSubjects[i];
    const auto field = [&](const vb::ControlArray<vb::TextBox>& a) { return a(int16_t(i)).text(); };
    std::printf("[default mux] row %2s  SpO2 %5s/%4.1f  HR %5s/%3.0f  BR %5s/%3.0f  PD %5s  BD %5s\n",
                field(summary.Text10).c_str(), field(summary.Text8).c_str(), e.spo2, field(summary.Text7).c_str(),
                e.heartRate, field(summary.Text9).c_str(), e.breathRate, field(summary.Text6).c_str(),
                field(summary.Text15).c_str());
    EXPECT_EQ(field(summary.Text10), std::to_string(i + 1));
    // The subjects' own drift (2 % of the heart rate, half a point of SpO2, 3 % of the breath
    // rate) and the reading's settling at the moment the cycle moves on.
    EXPECT_NEAR(vbrt::val(field(summary.Text8)), e.spo2, 1.5);
    EXPECT_NEAR(vbrt::val(field(summary.Text7)), e.heartRate, 0.035 * e.heartRate);
    EXPECT_NEAR(vbrt::val(field(summary.Text9)), e.breathRate, 0.1 * e.breathRate);
    distention[size_t(i)] = vbrt::val(field(summary.Text6));
  }
  // The weak pulse shows as the smallest distention by far.
  const double weak = distention[size_t(test::kWeakPulseSubject - 1)];
  distention.erase(distention.begin() + (test::kWeakPulseSubject - 1));
  EXPECT_LT(weak, 0.7 * *std::min_element(distention.begin(), distention.end()));
}

// The mixed set after the same set-up: the S collar's presets meet a thigh sensor at subject 14,
// whose light they lose ("6-Lost Signal"), so no valid SpO2 ever moves the cycle on. Only the
// summary's "Time Out Timer" does, 30 s after the operator ticks it (three intervals of 5 s are
// raised to 30).
TEST(AutoCycleEndToEnd, TheMixedSixteenHoldAtTheFirstLimbSensorUntilTheTimeOutIsTicked) {
  test::Harness h(test::exampleBoards("mixed-sixteen.json"));
  Form28& mux = toAutoCycleWithEverySubjectTicked(h);
  h.press(mux.CommandButton1);
  ASSERT_EQ(mux.Combo1.text(), "5");
  const Globals& g = h.sys.Globals;
  for (double t = 0; t < 600 && g.CurrentSubject != 14; t += 0.5) h.advance(0.5);
  ASSERT_EQ(g.CurrentSubject, 14);

  h.advance(120);
  EXPECT_EQ(g.CurrentSubject, 14);
  EXPECT_EQ(h.sys.Form1.bad_pulse, 6);

  h.press(h.sys.Form4.Command13);  // "Multiplexer Menu"
  h.press(mux.Command2);           // "Auto Cycle Summary"
  h.click(h.sys.Form30.Check1);    // "Time Out Timer"
  ASSERT_EQ(h.sys.Form30.Check1.value(), vb::CheckBox::Checked);
  double waited = 0;
  for (; waited < 60 && g.CurrentSubject == 14; waited += 0.25) h.advance(0.25);
  EXPECT_EQ(g.CurrentSubject, 15);
  EXPECT_GE(waited, 29.0);
  EXPECT_LE(waited, 32.0);
}

}  // namespace
}  // namespace vantrel
