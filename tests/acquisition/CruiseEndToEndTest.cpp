// Cruise Control through the whole measurement path on the simulated boards: Start/Reset, the
// scan, the conditioning, the hub with the light and gain stages, the control word. What is
// checked is the program's own view: its DC means against its goals, its AC swings against the
// code band, its drive levels, codes and transimpedance step. Skipped while a build lacks the
// hub (no block ever reaches it).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>
#include <string>

#include "monitor/Form4.h"
#include "shell/Form1.h"
#include "shell/Form19.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

struct Subject {
  const char* name;
  const char* kind;    // scenario names
  const char* sensor;
  SensorType type;
  float minRedMean;
  double perfusion = 1.0;
  const char* events = "";
};

struct Outcome {
  double settledAt = -1;
  int redCodeChanges = 0, irCodeChanges = 0, stepChanges = 0, outOfBand = 0, after = 0, driveChanges = 0;
  uint32_t redCodesSeen = 0, irCodesSeen = 0;  // after settling, one bit per code
  float lowestDrive = 10, highestDrive = -10;
  bool advised = false;
  bool hubMissing = false;  // no block reached the hub: the measurement path is not complete
  float highestStep = 1;
};

test::HarnessOptions boardsWith(const Subject& s) {
  test::HarnessOptions o;
  const std::string text = std::string(R"({"subjectDefaults": {"kind": ")") + s.kind + R"(", "sensor": ")" + s.sensor +
                           R"(", "perfusion": )" + std::to_string(s.perfusion) + s.events + "}}";
  o.simulated = [text] { return daq::sim::scenarioFromText(text, "cruise.json"); };
  return o;
}

int16_t code(const instruments::CToggleSwitch& b0, const instruments::CToggleSwitch& b1,
             const instruments::CToggleSwitch& b2) {
  return int16_t(b0.value() + 2 * b1.value() + 4 * b2.value());
}

Outcome monitor(const Subject& subject, double seconds, float startDrive = 0, double settleFrom = 0) {
  test::Harness h(boardsWith(subject));
  System& s = h.sys;
  Form1& f = s.Form1;
  Globals& g = s.Globals;
  EXPECT_FALSE(h.ended());
  g.SensorTypeFlags.choose(subject.type);
  g.MinRedDCMean = subject.minRedMean;
  h.act([&] { s.Form4.Show(); });
  h.press(s.Form4.CommandButton1);  // "Start/Reset"
  if (startDrive > 0) h.act([&] {
      f.CSlider1.setValue(startDrive);
      f.CSlider2.setValue(startDrive);
    });
  Outcome r;
  const double block = 217.0 / 300.0;
  int inBand = 0;
  int16_t lastRed = 0, lastIr = 0;
  float lastStep = 1;
  float lastDrives[2] = {f.CSlider2.value(), f.CSlider1.value()};
  for (double t = block; t <= seconds; t += block) {
    h.advance(block);
    if (t > 3.0 && f.BlockInput.cols == 0) {
      r.hubMissing = true;
      return r;
    }
    const float upper = float(g.ACUpperLimit);
    auto dcIn = [](float mean, float goal, float tol) { return mean > goal - 0.5f && mean < goal + tol; };
    const bool ok = dcIn(f.RedDCMean, f.RedDCGoal, g.RedDCGoalTolerance) &&
                    dcIn(f.IRDCMean, f.IRDCGoal, g.IRDCGoalTolerance) && f.RedACPtoP >= 0.5f &&
                    f.RedACPtoP <= upper && f.IRACPtoP >= 0.5f && f.IRACPtoP <= upper;
    for (float d : {f.CSlider1.value(), f.CSlider2.value()}) {
      r.lowestDrive = std::min(r.lowestDrive, d);
      r.highestDrive = std::max(r.highestDrive, d);
    }
    r.advised |= s.Form19.visible();
    r.highestStep = std::max(r.highestStep, f.currentgain);
    const int16_t red = code(f.CToggleSwitch1, f.CToggleSwitch2, f.CToggleSwitch9);
    const int16_t ir = code(f.CToggleSwitch3, f.CToggleSwitch4, f.CToggleSwitch10);
    if (r.settledAt < 0) {
      inBand = ok && t >= settleFrom ? inBand + 1 : 0;
      if (inBand >= 10) r.settledAt = t - 9 * block - settleFrom;
    } else {
      ++r.after;
      r.outOfBand += !ok;
      r.redCodeChanges += red != lastRed;
      r.irCodeChanges += ir != lastIr;
      r.stepChanges += f.currentgain != lastStep;
      r.driveChanges += (f.CSlider2.value() != lastDrives[0]) + (f.CSlider1.value() != lastDrives[1]);
      r.redCodesSeen |= 1u << red;
      r.irCodesSeen |= 1u << ir;
    }
    lastDrives[0] = f.CSlider2.value();
    lastDrives[1] = f.CSlider1.value();
    lastRed = red;
    lastIr = ir;
    lastStep = f.currentgain;
  }
  std::printf("[ end to end ] %-30s settled at %5.1f s; after: %d/%d out of band, code changes %d/%d, steps %d; "
              "drives %.3f..%.3f, dc %.2f/%.2f goals %g/%g p-p %.2f/%.2f step %g\n",
              subject.name, r.settledAt, r.outOfBand, r.after, r.redCodeChanges, r.irCodeChanges, r.stepChanges,
              r.lowestDrive, r.highestDrive, f.RedDCMean, f.IRDCMean, f.RedDCGoal, f.IRDCGoal, f.RedACPtoP,
              f.IRACPtoP, f.currentgain);
  return r;
}

const Subject kSubjects[] = {
    {"adult mouse, small collar", "adult-mouse", "small-collar", SensorType::SmallCollar, 0.1f},
    {"adult mouse, small throat", "adult-mouse", "small-throat", SensorType::SmallThroat, 0.1f},
    {"medium rat, rat collar", "medium-rat", "rat-collar", SensorType::RatCollar, 0.1f},
    {"medium rat, rat throat", "medium-rat", "rat-throat", SensorType::RatThroat, 0.1f},
    {"adult mouse, thigh", "adult-mouse", "thigh", SensorType::Thigh, 0.2f},
    {"adult mouse, paw", "adult-mouse", "paw", SensorType::Paw, 0.2f},
    {"adult mouse, foot", "adult-mouse", "foot", SensorType::Foot, 0.2f},
    {"large rat, rat collar", "large-rat", "rat-collar", SensorType::RatCollar, 0.1f},
    {"neonatal mouse, small collar", "neonatal-mouse", "small-collar", SensorType::SmallCollar, 0.1f},
    {"low perfusion mouse, collar", "adult-mouse", "small-collar", SensorType::SmallCollar, 0.1f, 0.3},
};

class CruiseEndToEndSubject : public ::testing::TestWithParam<Subject> {};

TEST_P(CruiseEndToEndSubject, FromThePresetsSettlesWithin45SecondsAndStaysFiveMinutes) {
  const Subject& s = GetParam();
  const Outcome r = monitor(s, 45.0 + 300.0);
  if (r.hubMissing) GTEST_SKIP() << "the block hub is not in this build";
  EXPECT_GE(r.settledAt, 0.0) << s.name;
  EXPECT_LE(r.settledAt, 45.0) << s.name;
  EXPECT_EQ(r.stepChanges, 0) << s.name;
  EXPECT_LE(r.driveChanges, 4) << s.name;
  EXPECT_GE(r.lowestDrive, 0.0f);
  EXPECT_LE(r.highestDrive, 1.1f);
  if (s.perfusion < 1.0) {
    // The pulse is a third of its size but breathing is not: cycle swings range over more than
    // the code band's 0.5 to 3 V, so the red code hunts between two neighbours (about every 50 s)
    // and the swing leaves the band meanwhile. Held to that, not hidden.
    EXPECT_LE(std::popcount(r.redCodesSeen), 2) << s.name;
    EXPECT_LE(std::popcount(r.irCodesSeen), 2) << s.name;
    return;
  }
  EXPECT_LE(r.redCodeChanges, 2) << s.name;
  EXPECT_LE(r.irCodeChanges, 2) << s.name;
  EXPECT_LE(r.outOfBand, r.after / 50) << s.name;  // a code step's settling blocks at most
}

// Limb sensors need nearly full drive for their band: over 30 ordinary steps from 0.1 V, 434
// samples apart (infrared never takes the fast ramp), then the rail check's first step puts
// them out of the band's lower edge once or twice more: about 65 s, so their bound is 80 s.
TEST_P(CruiseEndToEndSubject, FromLowDrivesSettles) {
  const Subject& s = GetParam();
  const bool limb = s.minRedMean == 0.2f;
  const Outcome r = monitor(s, 80.0 + 60.0, 0.1f);
  if (r.hubMissing) GTEST_SKIP() << "the block hub is not in this build";
  EXPECT_GE(r.settledAt, 0.0) << s.name;
  EXPECT_LE(r.settledAt, limb ? 80.0 : 45.0) << s.name;
  EXPECT_LE(r.redCodeChanges, 2) << s.name;
  EXPECT_LE(r.irCodeChanges, 2) << s.name;
  EXPECT_LE(r.outOfBand, r.after / 50) << s.name;
}

INSTANTIATE_TEST_SUITE_P(Subjects, CruiseEndToEndSubject, ::testing::ValuesIn(kSubjects),
                         [](const ::testing::TestParamInfo<Subject>& p) {
                           std::string n;
                           for (const char* c = p.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
                           return n;
                         });

TEST(CruiseEndToEnd, ASlippedSensorClimbsTheStepsAdvisesAndSettlesWhenPutBack) {
  // The scripted slip leaves 2 % of the light; a deeper one 0.4 %.
  const Subject cases[] = {
      {"slip to 2 %, small collar", "adult-mouse", "small-collar", SensorType::SmallCollar, 0.1f, 1.0,
        R"(, "events": [{"type": "slip", "at": 30, "duration": 90}])"},
      {"slip to 2 %, rat collar", "medium-rat", "rat-collar", SensorType::RatCollar, 0.1f, 1.0,
        R"(, "events": [{"type": "slip", "at": 30, "duration": 90}])"},
      {"slip to 0.4 %, small collar", "adult-mouse", "small-collar", SensorType::SmallCollar, 0.1f, 1.0,
        R"(, "events": [{"type": "slip", "at": 30, "duration": 90, "remaining": 0.004}])"},
  };
  for (const Subject& s : cases) {
    const Outcome r = monitor(s, 120.0 + 120.0, 0, 120.0);  // settling counted from the return at 120 s
    if (r.hubMissing) GTEST_SKIP() << "the block hub is not in this build";
    const int adviseAt = s.type == SensorType::RatCollar ? 5 : 4;
    EXPECT_GT(r.highestStep, 1.0f) << s.name;
    EXPECT_EQ(r.advised, r.highestStep >= float(adviseAt)) << s.name;
    EXPECT_GE(r.lowestDrive, 0.0f);
    EXPECT_LE(r.highestDrive, 1.1f);
    EXPECT_GE(r.settledAt, 0.0) << s.name;
    EXPECT_LE(r.settledAt, 90.0) << s.name;  // measured 40 to 46 s
  }
}

}  // namespace
}  // namespace vantrel
