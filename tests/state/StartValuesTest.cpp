/*
 * Checks the start values that four group functions write into an EngineState and a Globals. One
 * table pairs each checked variable with its group and expected value. The parameterised test
 * disturbs both objects, copies them, applies one group and walks the whole table: rows of that
 * group must hold the table value, the others what the copy holds. Separate tests cover what the
 * table cannot say about group B: the gain histories, the exact bits of Pi, values it must leave
 * alone, and when it calls its window steps.
 */
#include "state/StartValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <variant>
#include <vector>

namespace {

using vantrel::EngineState;
using vantrel::Globals;

enum class Group { A, B, C, RunState };

using Seen = std::variant<bool, int32_t, float, double, std::string>;

struct Expect {
  Group group;
  const char* name;
  // Takes both objects so that rows about either share one signature. Being a function, it can
  // read the same row from the changed objects and from the copy.
  std::function<Seen(const EngineState&, const Globals&)> read;
  Seen value;  // after its group
};

#define E(name) [](const EngineState& e, const Globals&) -> Seen { return e.name; }
// The cast brings the integer to the int32_t alternative. Variants are equal only when they hold
// the same alternative, so BeatAcceptHold matches its plain 20 only as int32_t, and an integer 0
// never equals 0.0f.
#define EI(name) [](const EngineState& e, const Globals&) -> Seen { return int32_t(e.name); }
// The argument is pasted after the dot as it stands, so it may be a path such as
// AlarmActive.HRLowAlarm, or SubjectMarked[15] through GI.
#define G(name) [](const EngineState&, const Globals& g) -> Seen { return g.name; }
#define GI(name) [](const EngineState&, const Globals& g) -> Seen { return int32_t(g.name); }

// Every variable a group gives a start value other than zero, and the zero starts that a group
// sets over a value left by an earlier step (the subject switch, a raised handler).
const std::vector<Expect>& expectations() {
  // Built on the first call and then kept, so the returned reference stays valid. A new row needs
  // the type its reader yields, and a zero or false start also needs a line in disturb.
  static const std::vector<Expect> table{
      {Group::A, "currentgain", E(currentgain), 1.0f},
      {Group::A, "RedDCGoal", E(RedDCGoal), 4.0f},
      {Group::A, "IRDCGoal", E(IRDCGoal), 4.0f},
      {Group::A, "RedBeatPhase", E(RedBeatPhase), std::string("between thresholds")},
      {Group::A, "IRBeatPhase", E(IRBeatPhase), std::string("between thresholds")},
      {Group::A, "FFTSampleCount", EI(FFTSampleCount), 0},
      {Group::A, "FileMarkerCount", G(FileMarkerCount), 0.0f},
      {Group::A, "TextRecordingActive", G(TextRecordingActive), false},
      {Group::A, "AlarmSilent", G(AlarmSilent), false},
      {Group::A, "RedBig", E(RedBig), false},
      {Group::A, "IRSmall", E(IRSmall), false},

      {Group::B, "BreathRate", E(BreathRate), 0.0f},
      {Group::B, "AcceptedBreathRate", E(AcceptedBreathRate), 0.0f},
      {Group::B, "BeatAcceptHold", EI(BeatAcceptHold), 20},
      {Group::B, "SpO2ChangeHold", EI(SpO2ChangeHold), 8},
      {Group::B, "BeatSpO2ChangeHold", EI(BeatSpO2ChangeHold), 20},
      {Group::B, "BreathSteadyCount", EI(BreathSteadyCount), 50},
      {Group::B, "firstcalcSpO2", E(firstcalcSpO2), false},
      {Group::B, "firstcalcHR", E(firstcalcHR), false},
      {Group::B, "firstcalcPD", E(firstcalcPD), false},
      {Group::B, "firstcalcRR", E(firstcalcRR), false},
      {Group::B, "firstcalcBD", E(firstcalcBD), false},
      {Group::B, "ClearOnNextStart", G(ClearOnNextStart), true},
      {Group::B, "BeatWindowLength", E(BeatWindowLength), 240.0f},
      {Group::B, "FilterComparisonToggle", G(FilterComparisonToggle), true},
      {Group::B, "RedRateAgreed", E(RedRateAgreed), true},
      {Group::B, "IRRateAgreed", E(IRRateAgreed), true},
      {Group::B, "SlopeCountdown", EI(SlopeCountdown), 3},
      {Group::B, "SlopeArmed", E(SlopeArmed), false},
      {Group::B, "IERatioFlag", E(IERatioFlag), false},
      {Group::B, "SpO2HoldOff", EI(SpO2HoldOff), 0},
      {Group::B, "HRLowAlarm", G(AlarmActive.HRLowAlarm), false},
      {Group::B, "RateAlarm", G(AlarmActive.RateAlarm), false},
      {Group::B, "waitforcalc", EI(waitforcalc), 0},
      {Group::B, "AutoRunInProgress", G(AutoRunInProgress), false},
      {Group::B, "BreathingCutoff", G(BreathingCutoff), 25.0f},
      {Group::B, "redDCdeltaThres", E(redDCdeltaThres), 10.0f},
      {Group::B, "IrDCdeltaThres", E(IrDCdeltaThres), 10.0f},
      {Group::B, "RedDCGoalTolerance", G(RedDCGoalTolerance), 0.5f},
      {Group::B, "IRDCGoalTolerance", G(IRDCGoalTolerance), 0.5f},
      {Group::B, "SensorCheckPending", G(SensorCheckPending), false},
      {Group::B, "MotionShown", G(MotionShown), false},
      {Group::B, "GoldenHRHeld", G(GoldenHRHeld), false},
      {Group::B, "CurrentSubject", GI(CurrentSubject), 1},
      {Group::B, "GoldenHRHoldReload", GI(GoldenHRHoldReload), 2000},
      {Group::B, "LastSpO2", G(LastSpO2), 100.0f},
      {Group::B, "SpO2JumpCountdown", GI(SpO2JumpCountdown), 0},
      {Group::B, "SubjectSettingsRestored", G(SubjectSettingsRestored), false},

      {Group::C, "SubjectMarked(15)", GI(SubjectMarked[15]), 0},
      {Group::C, "AutoTimerActive", G(AutoTimerActive), false},

      {Group::RunState, "MonitoringStopped", G(MonitoringStopped), true},
      {Group::RunState, "MonitoringPaused", G(MonitoringPaused), false},
  };
  return table;
}

// A state as a raised handler could leave it: every variable of the table away from its start.
void disturb(EngineState& e, Globals& g) {
  // Zero and false starts depend on this: a fresh object could already hold them and pass although
  // the group wrote nothing. RedBig goes to true here so that group A has to bring it back to
  // false.
  e.currentgain = 3;
  e.RedDCGoal = e.IRDCGoal = 2;
  e.RedBeatPhase = e.IRBeatPhase = "Peak";
  e.FFTSampleCount = 7;
  g.FileMarkerCount = 4;
  g.TextRecordingActive = g.AlarmSilent = true;
  e.RedBig = e.IRSmall = true;
  e.BreathRate = e.AcceptedBreathRate = 12;
  e.firstcalcSpO2 = e.firstcalcHR = e.firstcalcPD = e.firstcalcRR = e.firstcalcBD = true;
  g.ClearOnNextStart = false;
  e.SlopeArmed = e.IERatioFlag = true;
  e.SpO2HoldOff = 10;
  g.AlarmActive.HRLowAlarm = g.AlarmActive.RateAlarm = true;
  e.waitforcalc = 99;
  g.AutoRunInProgress = true;
  g.SensorCheckPending = g.MotionShown = g.GoldenHRHeld = true;
  g.SpO2JumpCountdown = 900;
  g.SubjectSettingsRestored = true;
  g.SubjectMarked[15] = 1;
  g.AutoTimerActive = true;
  g.MonitoringStopped = false;
  g.MonitoringPaused = true;
}

void apply(Group group, EngineState& e, Globals& g) {
  switch (group) {
    case Group::A: vantrel::applyStartValuesA(e, g); break;
    case Group::B: vantrel::applyStartValuesB(e, g); break;
    case Group::C: vantrel::applyStartValuesC(g); break;
    case Group::RunState: vantrel::applyRunStateStartValues(g); break;
  }
}

std::string show(const Seen& v) {
  // std::to_string takes no strings, so that branch must be dropped at compile time; a run-time if
  // would not build. A bool prints as 1 or 0.
  return std::visit([](const auto& x) {
    if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) return x;
    else return std::to_string(x);
  }, v);
}

class StateStartValues : public ::testing::TestWithParam<Group> {};

// Each group sets its own values, whatever was there, and no value of another group.
TEST_P(StateStartValues, GroupSetsItsValuesAndNoOther) {
  auto e = std::make_unique<EngineState>();
  auto g = std::make_unique<Globals>();
  disturb(*e, *g);
  // Copied after disturb and before apply, so the copies hold disturbed values, not start values:
  // group A must leave MonitoringStopped at false although its row says true.
  auto before = std::make_unique<EngineState>(*e);
  auto gBefore = std::make_unique<Globals>(*g);
  apply(GetParam(), *e, *g);
  for (const auto& x : expectations()) {
    const Seen now = x.read(*e, *g);
    // With Group::A, currentgain must go from 3 to 1.0f while BreathRate stays 12. A group that
    // changes a variable of another group's row fails here.
    if (x.group == GetParam())
      EXPECT_EQ(now, x.value) << x.name << " is " << show(now);
    else
      EXPECT_EQ(now, x.read(*before, *gBefore)) << x.name << " belongs to another group";
  }
}

std::string groupName(const ::testing::TestParamInfo<Group>& param) {
  // Names stand in enumerator order, as the enumerator is the index: RunState is 3. A new group
  // needs an entry here, in apply and in the instantiation.
  static const char* const kNames[] = {"A", "B", "C", "RunState"};
  return kNames[int(param.param)];
}

INSTANTIATE_TEST_SUITE_P(StateGroups, StateStartValues, ::testing::Values(Group::A, Group::B, Group::C, Group::RunState),
                         groupName);

TEST(StateStartValuesB, FillsTheGainHistoriesWithTheCalibratedGainOfCodeFour) {
  auto e = std::make_unique<EngineState>();
  auto g = std::make_unique<Globals>();
  for (int i = 0; i < 8; ++i) {
    // Distinct values show which array and which slot was read: code 4 maps to index 3, so red
    // must give 10 + 3 = 13 and infrared 20 + 3 = 23. Index 4 would show as 14 and 24.
    e->RedGainCal[size_t(i)] = 10.0f + float(i);
    e->IRGainCal[size_t(i)] = 20.0f + float(i);
  }
  vantrel::applyStartValuesB(*e, *g);
  ASSERT_EQ(vantrel::gainCalIndex(4), 3);
  for (size_t i = 0; i < 256; ++i) {
    ASSERT_EQ(e->RedGainHistory[i], 13.0f) << i;
    ASSERT_EQ(e->IRGainHistory[i], 23.0f) << i;
  }

  // Without an oximeter board the gains stay 0, and so does every history entry.
  auto bare = std::make_unique<EngineState>();
  // The 5s prove that zeros are written: an entry that group B skipped would still read 5.
  bare->RedGainHistory.fill(5);
  bare->IRGainHistory.fill(5);
  vantrel::applyStartValuesB(*bare, *g);
  for (size_t i = 0; i < 256; ++i) {
    ASSERT_EQ(bare->RedGainHistory[i], 0.0f);
    ASSERT_EQ(bare->IRGainHistory[i], 0.0f);
  }
}

TEST(StateStartValuesB, PiIsTheDoubleNearestToPiToTheLastBit) {
  auto e = std::make_unique<EngineState>();
  auto g = std::make_unique<Globals>();
  vantrel::applyStartValuesB(*e, *g);
  const double expected = std::numbers::pi;
  // Compares the stored bytes, so a pi that had passed through float, about 3.1415927, fails.
  EXPECT_EQ(std::memcmp(&g->Pi, &expected, sizeof expected), 0) << g->Pi;
}

TEST(StateStartValuesB, LeavesWhatTheSubjectSwitchSetWhereItSetsNothing) {
  auto e = std::make_unique<EngineState>();
  auto g = std::make_unique<Globals>();
  // Group B runs over what the subject switch left and has to keep these unchanged; clearing a
  // wait would turn 868 or 1302 into 0.
  e->transWait = 868;
  e->RedGainwait = e->IRGainwait = e->RedCNTLTimer = e->IRCNTLTimer = e->RedGoalTimer = e->IRGoalTimer = 1302;
  g->SubjectSettings[0][11] = 0.4f;
  g->CurrentSubjectID = "M1";
  vantrel::applyStartValuesB(*e, *g);
  EXPECT_EQ(e->transWait, 868);
  for (int16_t w : {e->RedGainwait, e->IRGainwait, e->RedCNTLTimer, e->IRCNTLTimer, e->RedGoalTimer, e->IRGoalTimer})
    EXPECT_EQ(w, 1302);
  EXPECT_EQ(g->SubjectSettings[0][11], 0.4f);
  EXPECT_EQ(g->CurrentSubjectID, "M1");
}

// The window steps run in their place: each sees the variables before it set and those after
// it not yet.
TEST(StateStartValuesB, RunsTheWindowStepsInTheirPlace) {
  // Holds references, not copies, so each override sees the state as it stands at the moment
  // applyStartValuesB calls it.
  struct Recorder : vantrel::GroupBControls {
    const EngineState& e;
    const Globals& g;
    std::vector<std::string> log;
    Recorder(const EngineState& es, const Globals& gs) : e(es), g(gs) {}
    // The flag before tells that an earlier assignment is visible and must be true; after tells
    // that a later one is visible already and must be false. With SlopeCountdown at 3 and
    // waitforcalc still 5 the entry is "new file"; with waitforcalc already 0 it is "new file too
    // late".
    void note(const char* step, bool before, bool after) {
      log.push_back(std::string(step) + (before ? "" : " too early") + (after ? " too late" : ""));
    }
    void distentionUnitCaptions() override { note("captions", e.BreathSteadyCount == 50, !e.firstcalcSpO2); }
    void hideCursorBanner() override { note("banner", g.ClearOnNextStart, e.BeatWindowLength == 240.0f); }
    void selectNewDiagnosticsFile() override { note("new file", e.SlopeCountdown == 3, e.waitforcalc == 0); }
    void motionSensitivity() override { note("motion", e.waitforcalc == 0, !g.AutoRunInProgress); }
    // No earlier variable is tied to this step, hence the plain true. It shares its later bound
    // with motionSensitivity, so the order of the log tells the two apart.
    void resetDiagnosticsWindow() override { note("diagnostics", true, !g.AutoRunInProgress); }
    void chartScaling() override { note("charts", !g.DiagnosticRunActive, g.BreathingCutoff == 25.0f); }
    void holdLineLow() override { note("line", g.ForcedMotion == false && g.CurrentSubject == 1, g.LastSpO2 == 100.0f); }
    void showErrorCodedData() override { note("error coded", g.LastSpO2 == 100.0f, !g.SubjectSettingsRestored); }
  };
  auto e = std::make_unique<EngineState>();
  auto g = std::make_unique<Globals>();
  // Marks that start at false or 0 must begin at another value, or they would look already set.
  // Clearing waitforcalc from 5 has to fall between the new file step and the motion step, as both
  // look at it.
  e->firstcalcSpO2 = true;
  e->waitforcalc = 5;
  g->AutoRunInProgress = g->DiagnosticRunActive = true;
  g->SubjectSettingsRestored = true;
  Recorder r(*e, *g);
  vantrel::applyStartValuesB(*e, *g, r);
  // One comparison covers order, number and timing: a missing, repeated or swapped step changes
  // the list, and a step at the wrong moment carries a suffix.
  EXPECT_EQ(r.log, (std::vector<std::string>{"captions", "banner", "new file", "motion", "diagnostics", "charts",
                                             "line", "error coded"}));
}

}  // namespace
