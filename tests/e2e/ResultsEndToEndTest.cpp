// The operator's readouts on the simulated boards, through the set-up sequence and Start/Reset
// with Cruise Control on, against the values each scenario gives its subject.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "monitor/Form4.h"
#include "platform/daq/sim/Scenario.h"
#include "platform/vbrt/NumberParse.h"
#include "setup/Form18.h"
#include "setup/Form21.h"
#include "support/SetupRoad.h"
#include "shell/Form1.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

struct Subject {
  const char* name;
  const char* kind;
  bool awake;
  const char* sensor;
  double heartRate, spo2, pulseDistention;
  int subjectClass, sensorButton;  // Form20 and Form18 buttons
  std::vector<int> weightCheck;    // Form21 buttons
  // Share of code 0 among the result steps of the minute after the first 30 s; none where the
  // chain does not reach it yet.
  std::optional<double> minCleanShare;
};

// A beat rate is 18000 / its period in whole samples, so a readout can stand one sample of
// period away from the subject's rate: rate^2 / 18000 per minute.
double oneSampleOfPeriod(double rate) { return rate * rate / 18000.0; }

// The number a readout shows ("95.3 %" -> 95.3).
double shown(const vb::TextBox& t) { return vbrt::val(t.text()); }

class Monitoring {
 public:
  explicit Monitoring(const Subject& s, const std::string& events = "") : h(options(s, events)) {
    test::toSensorChoice(h, s.awake, s.subjectClass);
    h.press(test::button(h.sys.Form18, s.sensorButton));
    for (int b : s.weightCheck) h.press(test::button(h.sys.Form21, b));
    EXPECT_TRUE(h.sys.Form4.visible());
    EXPECT_EQ(h.sys.Form4.Check9.value(), vb::CheckBox::Checked);  // Cruise Control on
    h.press(h.sys.Form4.CommandButton1);
  }
  // Share of code 0 among the last `steps` entries of the trend history.
  double cleanShare(int steps) const {
    int clean = 0;
    for (int i = 999 - steps + 1; i <= 999; ++i) clean += h.sys.Globals.TrendHistory.HistErrorCode[size_t(i)] == 0;
    return double(clean) / steps;
  }
  test::Harness h;

 private:
  static test::HarnessOptions options(const Subject& s, const std::string& events) {
    char json[512];
    std::snprintf(json, sizeof json,
                  "{\"subjects\":[{\"subject\":1,\"kind\":\"%s\",\"state\":\"%s\",\"sensor\":\"%s\",\"heartRate\":%g,"
                  "\"spo2\":%g,\"pulseDistention\":%g%s}]}",
                  s.kind, s.awake ? "awake" : "anesthetized", s.sensor, s.heartRate, s.spo2, s.pulseDistention,
                  events.c_str());
    test::HarnessOptions o;
    const std::string text = json;
    o.simulated = [text] { return daq::sim::scenarioFromText(text, "subject.json"); };
    return o;
  }
};

const Subject kSubjects[] = {
    {"anesthetized adult mouse, small collar", "adult-mouse", false, "small-collar", 540, 95, 120, 2, 11, {16, 3}, 0.9},
    {"awake adult mouse, small collar", "adult-mouse", true, "small-collar", 620, 95, 120, 2, 11, {16, 3}, 0.9},
    {"anesthetized medium rat, rat collar", "medium-rat", false, "rat-collar", 350, 95, 180, 4, 18, {7}, 0.9},
    {"anesthetized adult mouse, thigh", "adult-mouse", false, "thigh", 540, 95, 6, 2, 13, {16, 3}, std::nullopt},
};

class ResultsEndToEnd : public ::testing::TestWithParam<Subject> {};

TEST_P(ResultsEndToEnd, ReadoutsFollowTheSubject) {
  const Subject& s = GetParam();
  Monitoring m(s);
  m.h.advance(30);
  const Form4& f4 = m.h.sys.Form4;
  for (int k = 0; k < 12; ++k) {
    m.h.advance(5);
    SCOPED_TRACE(30 + 5 * (k + 1));
    EXPECT_NEAR(shown(f4.Text8), s.spo2, 1.0);
    EXPECT_NEAR(shown(f4.Text7), s.heartRate, oneSampleOfPeriod(s.heartRate));
  }
  const int stepsInAMinute = int(60.0 * s.heartRate / 72.0);  // one result step per 1.2 heart periods
  if (s.minCleanShare) {
    EXPECT_GE(m.cleanShare(std::min(stepsInAMinute, 999)), *s.minCleanShare);
  }
}

INSTANTIATE_TEST_SUITE_P(Subjects, ResultsEndToEnd, ::testing::ValuesIn(kSubjects),
                         [](const ::testing::TestParamInfo<Subject>& p) { return "Subject" + std::to_string(p.index); });

TEST(ResultsEndToEndEvents, DesaturationIsFollowedWithinTenSeconds) {
  Monitoring m(kSubjects[0], ",\"events\":[{\"type\":\"desaturation\",\"at\":40,\"spo2\":80,\"ramp\":2}]");
  m.h.advance(40 + 10);
  EXPECT_NEAR(shown(m.h.sys.Form4.Text8), 80, 1.0);
}

TEST(ResultsEndToEndEvents, MotionGivesTheMotionCodeAndTheReadoutsRecover) {
  Monitoring m(kSubjects[1], ",\"events\":[{\"type\":\"motion\",\"at\":40,\"duration\":5,\"strength\":0.3}]");
  m.h.advance(38);
  bool motionCode = false;
  for (int k = 0; k < 100; ++k) {  // 38 s to 48 s
    m.h.advance(0.1);
    motionCode |= m.h.sys.Form1.bad_pulse == 7;
  }
  EXPECT_TRUE(motionCode);
  m.h.advance(30);
  EXPECT_NEAR(shown(m.h.sys.Form4.Text8), 95, 1.0);
  EXPECT_NEAR(shown(m.h.sys.Form4.Text7), 620, oneSampleOfPeriod(620));
}

}  // namespace
}  // namespace vantrel
