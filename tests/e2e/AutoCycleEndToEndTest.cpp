// The multiplexer's auto cycle over 16 different subjects at 10 s: after two full cycles every
// summary row shows its own subject's numbers, and none of another's.
#include <gtest/gtest.h>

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
#include "support/Scenarios.h"

namespace vantrel {
namespace {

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

}  // namespace
}  // namespace vantrel
