// The restart of the measurement state: what it clears, what it sets to its start value, what
// it leaves for the next run, and the readouts it blanks.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "acquisition/RestartClearBuffers.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "shell/Form1.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

// Checks that a restart empties the measurement results, loads the start values of counters and
// holds, and leaves alone what the next run reads. Tables pair a pointer to an EngineState member
// with the value expected afterwards. dirtyAll writes a marker into the tabled fields and the
// history arrays, clearMeasurementState runs, and expectAfter compares each field with its table
// entry. Kept fields take the same path, with the marker itself as the expected value. A last test
// calls RestartClearBuffers on a whole System and looks at the text and colours of the readouts.
template <class T>
struct Field {
  // Printed when a comparison fails, since a pointer to member cannot say which field it stands
  // for.
  const char* name;
  // Refers to a member of the class, not to a place in one object, so a constant table serves
  // whichever EngineState is passed in.
  T EngineState::*member;
  T after;  // the value a restart leaves
};

// A value no field holds by accident.
constexpr float kDirty = 7.25f;

// Every field the restart writes, with the value it writes.
const std::vector<Field<float>> kFloats = {
    {"pulse_amp", &EngineState::pulse_amp, 0},
    {"RawPulseDistention", &EngineState::RawPulseDistention, 0},
    {"NewSpO2", &EngineState::NewSpO2, 0},
    {"AveragedSpO2", &EngineState::AveragedSpO2, 0},
    {"OLdCalAveragedSpO2", &EngineState::OLdCalAveragedSpO2, 0},
    {"averagePulse", &EngineState::averagePulse, 0},
    {"CurrentBreathRate", &EngineState::CurrentBreathRate, 0},
    {"PreviousBreathRate", &EngineState::PreviousBreathRate, 0},
    {"AcceptedBreathRate", &EngineState::AcceptedBreathRate, 0},
    {"CurrentBreathDistention", &EngineState::CurrentBreathDistention, 0},
    {"PreviousBreathDistention", &EngineState::PreviousBreathDistention, 0},
    {"AcceptedBreathDistention", &EngineState::AcceptedBreathDistention, 0},
    {"WOB", &EngineState::WOB, 0},
    {"GoldenWOB", &EngineState::GoldenWOB, 0},
    {"RedPulse", &EngineState::RedPulse, 0},
    {"RedNewBeatRate", &EngineState::RedNewBeatRate, 0},
    {"IRPulse", &EngineState::IRPulse, 0},
    {"IRNewBeatRate", &EngineState::IRNewBeatRate, 0},
    {"RedPeakValue", &EngineState::RedPeakValue, 0},
    {"RedPeakDC", &EngineState::RedPeakDC, 0},
    {"RedValleyValue", &EngineState::RedValleyValue, 0},
    {"RedValleyDC", &EngineState::RedValleyDC, 0},
    {"IRPeakValue", &EngineState::IRPeakValue, 0},
    {"IRPeakDC", &EngineState::IRPeakDC, 0},
    {"IRValleyValue", &EngineState::IRValleyValue, 0},
    {"IRValleyDC", &EngineState::IRValleyDC, 0},
    {"WinIRMax", &EngineState::WinIRMax, 0},
    {"WinRedACAtMax", &EngineState::WinRedACAtMax, 0},
    {"WinIRDCAtMax", &EngineState::WinIRDCAtMax, 0},
    {"WinRedDCAtMax", &EngineState::WinRedDCAtMax, 0},
    {"WinIRMin", &EngineState::WinIRMin, 0},
    {"WinRedACAtMin", &EngineState::WinRedACAtMin, 0},
    {"WinIRDCAtMin", &EngineState::WinIRDCAtMin, 0},
    {"WinRedDCAtMin", &EngineState::WinRedDCAtMin, 0},
    {"FFTNewSpO2", &EngineState::FFTNewSpO2, 0},
    {"WindowRedLogRatio", &EngineState::WindowRedLogRatio, 0},
    {"WindowIRLogRatio", &EngineState::WindowIRLogRatio, 0},
    {"FFTHR", &EngineState::FFTHR, 0},
    {"BeatWindowLength", &EngineState::BeatWindowLength, 240},
};
// dirtyAll writes 7 here. No expected value equals 7 (they are 0, 8, 20, 50 and 255), so a field
// the restart skips still holds 7 and fails. Keep that true when adding a row.
const std::vector<Field<int32_t>> kLongs = {
    {"BreathDistentionMissCount", &EngineState::BreathDistentionMissCount, 0},
    {"RedPeakIndex", &EngineState::RedPeakIndex, 0},
    {"IRPeakIndex", &EngineState::IRPeakIndex, 0},
    {"RedValleyIndex", &EngineState::RedValleyIndex, 0},
    {"IRValleyIndex", &EngineState::IRValleyIndex, 0},
    {"RedLastPeakIndex", &EngineState::RedLastPeakIndex, 0},
    {"IRLastPeakIndex", &EngineState::IRLastPeakIndex, 0},
    {"RedLastValleyIndex", &EngineState::RedLastValleyIndex, 0},
    {"IRLastValleyIndex", &EngineState::IRLastValleyIndex, 0},
    {"RedPeakPeriod", &EngineState::RedPeakPeriod, 0},
    {"IRPeakPeriod", &EngineState::IRPeakPeriod, 0},
    {"RedValleyPeriod", &EngineState::RedValleyPeriod, 0},
    {"IRValleyPeriod", &EngineState::IRValleyPeriod, 0},
    {"BeatWindowCount", &EngineState::BeatWindowCount, 0},
    {"SpO2ChangeHold", &EngineState::SpO2ChangeHold, 8},
    {"BreathSteadyCount", &EngineState::BreathSteadyCount, 50},
    {"GainSettleCount", &EngineState::GainSettleCount, 255},
    {"BeatAcceptHold", &EngineState::BeatAcceptHold, 20},
    {"BeatSpO2ChangeHold", &EngineState::BeatSpO2ChangeHold, 20},
};
// A table of its own because a pointer to an int16_t member does not convert to a pointer to an
// int32_t member.
const std::vector<Field<int16_t>> kIntegers = {
    {"PulseDistentionRejectCount", &EngineState::PulseDistentionRejectCount, 0},
    {"RedRateMisses", &EngineState::RedRateMisses, 0},
    {"IRRateMisses", &EngineState::IRRateMisses, 0},
    {"transWait", &EngineState::transWait, 868},
};
// The marker for flags is true, so a row that expects false shows that the restart really wrote
// it.
const std::vector<Field<bool>> kFlags = {
    {"firstcalcPD", &EngineState::firstcalcPD, false},     {"firstcalcBD", &EngineState::firstcalcBD, false},
    {"firstcalcHR", &EngineState::firstcalcHR, false},     {"firstcalcSpO2", &EngineState::firstcalcSpO2, false},
    {"firstcalcRR", &EngineState::firstcalcRR, false},
};

// What the next run starts from and the restart must not touch.
const std::vector<Field<float>> kKeptFloats = {
    {"BreathRate", &EngineState::BreathRate, kDirty},   {"Goldenbreath", &EngineState::Goldenbreath, kDirty},
    {"blSpO2", &EngineState::blSpO2, kDirty},           {"Temperaturecalc", &EngineState::Temperaturecalc, kDirty},
    {"RedDCGoal", &EngineState::RedDCGoal, kDirty},     {"IRDCGoal", &EngineState::IRDCGoal, kDirty},
    {"currentgain", &EngineState::currentgain, kDirty},
};
// The expected 7 must equal the number dirtyAll writes into int32_t fields. Change one without the
// other and the test fails although the restart kept the fields.
const std::vector<Field<int32_t>> kKeptLongs = {
    {"BreathRateMissCount", &EngineState::BreathRateMissCount, 7},
    {"bad_pulse", &EngineState::bad_pulse, 7},
    {"waitforcalc", &EngineState::waitforcalc, 7},
};
// These rows depend on the int16_t(7) in dirtyAll in the same way.
const std::vector<Field<int16_t>> kKeptIntegers = {
    {"RedGainwait", &EngineState::RedGainwait, 7},   {"IRGainwait", &EngineState::IRGainwait, 7},
    {"RedCNTLTimer", &EngineState::RedCNTLTimer, 7}, {"IRCNTLTimer", &EngineState::IRCNTLTimer, 7},
    {"RedGoalTimer", &EngineState::RedGoalTimer, 7}, {"IRGoalTimer", &EngineState::IRGoalTimer, 7},
};
// Expected true, which is what dirtyAll stores in flags; a restart that cleared either one would
// fail here.
const std::vector<Field<bool>> kKeptFlags = {
    {"redDCMotion", &EngineState::redDCMotion, true},
    {"IRDCMotion", &EngineState::IRDCMotion, true},
};

// T is deduced from the table and from the value, and both must agree. That is why callers pass
// int16_t(7): a plain 7 is an int and would not compile with an int16_t table.
template <class T>
void dirty(EngineState& e, const std::vector<Field<T>>& fields, T value) {
  // The member access f.member binds before .*, so this reads as e.*(f.member).
  for (const auto& f : fields) e.*f.member = value;
}

// Uses EXPECT and not ASSERT, so a single run reports each wrong field by name instead of stopping
// at the first.
template <class T>
void expectAfter(const EngineState& e, const std::vector<Field<T>>& fields) {
  for (const auto& f : fields) EXPECT_EQ(e.*f.member, f.after) << f.name;
}

// Must run before the restart. Kept fields are marked as well, because an untouched field can only
// be told from a cleared one if it held something other than zero.
void dirtyAll(EngineState& e, Globals& g) {
  for (auto* fields : {&kFloats, &kKeptFloats}) dirty(e, *fields, kDirty);
  for (auto* fields : {&kLongs, &kKeptLongs}) dirty(e, *fields, int32_t(7));
  for (auto* fields : {&kIntegers, &kKeptIntegers}) dirty(e, *fields, int16_t(7));
  for (auto* fields : {&kFlags, &kKeptFlags}) dirty(e, *fields, true);
  // A braced list in a range-for needs one element type, so arrays can share a loop only if their
  // types match, length included.
  for (auto* a : {&e.RedBeatRatios, &e.IRBeatRatios}) a->fill(kDirty);
  for (auto* a : {&e.BreathRateHistory, &e.BreathDistentionHistory, &e.WindowSpO2History, &e.BeatSpO2History})
    a->fill(kDirty);
  for (auto* a : {&e.RedRateHistory, &e.IRRateHistory}) a->fill(kDirty);
  e.VitalSignOutputLevels.fill(kDirty);
  // Filled although the restart should not clear it; the test later looks for the marker at both
  // ends.
  e.RedGainHistory.fill(kDirty);
  g.FFTHRValid = true;
  g.GoldenHRHeld = true;
  g.GoldenHR = kDirty;
  g.GoldenHRHistory.fill(kDirty);
}

// Works on bare EngineState and Globals objects, with no windows or boards, so a failure here
// points at clearMeasurementState itself.
TEST(RestartClearBuffers, ClearsTheMeasurementAndKeepsWhatTheNextRunStartsFrom) {
  EngineState e;
  Globals g;
  dirtyAll(e, g);
  clearMeasurementState(e, g);

  expectAfter(e, kFloats);
  expectAfter(e, kLongs);
  expectAfter(e, kIntegers);
  expectAfter(e, kFlags);
  // From here on the expected values are the markers, so these four calls prove that the fields
  // were left alone.
  expectAfter(e, kKeptFloats);
  expectAfter(e, kKeptLongs);
  expectAfter(e, kKeptIntegers);
  expectAfter(e, kKeptFlags);

  // Generic so that it takes arrays of different lengths. It returns false at the first entry that
  // is not zero, and a NaN counts as not zero.
  auto zero = [](const auto& a) {
    for (float v : a)
      if (v != 0) return false;
    return true;
  };
  EXPECT_TRUE(zero(e.RedBeatRatios) && zero(e.IRBeatRatios));
  EXPECT_TRUE(zero(e.BreathRateHistory) && zero(e.BreathDistentionHistory));
  EXPECT_TRUE(zero(e.WindowSpO2History) && zero(e.BeatSpO2History));
  EXPECT_TRUE(zero(e.RedRateHistory) && zero(e.IRRateHistory));
  EXPECT_TRUE(zero(g.GoldenHRHistory));
  EXPECT_FALSE(g.FFTHRValid);
  EXPECT_FALSE(g.GoldenHRHeld);
  EXPECT_EQ(g.GoldenHR, 0);
  // The error-code output is rewritten by the hub whatever the validity; the others wait for a result.
  for (size_t i = 0; i < e.VitalSignOutputLevels.size(); ++i)
    EXPECT_EQ(e.VitalSignOutputLevels[i], i == 5 ? kDirty : 0.0f) << "output " << i;
  // The first and the 256th entry still hold 7.25, so neither end of this history was cleared.
  EXPECT_EQ(e.RedGainHistory[0], kDirty);
  EXPECT_EQ(e.RedGainHistory[255], kDirty);
}

// The smoothing of the monitoring window must start from nothing of the earlier run, like every
// other history of the results.
TEST(RestartClearBuffers, EmptiesTheEightSmoothingWindows) {
  EngineState e;
  Globals g;
  // A reference into g, so what clearMeasurementState does to g is seen through w; a copy would
  // keep the markers.
  SmoothingWindows& w = g.SmoothingWindows;
  for (auto* a : {&w.SmoothPD, &w.SmoothBD, &w.SmoothSpO2, &w.SmoothBR, &w.SmoothSpO2Bad, &w.SmoothBRBad})
    a->fill(kDirty);
  w.SmoothHR.fill(kDirty);
  // Another marker than in the other windows, but equally non-zero, so an uncleared entry is still
  // noticed.
  w.SmoothHRBad.fill(1.0f);
  clearMeasurementState(e, g);
  // Pins the window lengths, 100 and 50 entries, so the loops below are known to cover that many
  // values in these two.
  EXPECT_EQ(w.SmoothPD.size(), 100u);
  EXPECT_EQ(w.SmoothHR.size(), 50u);
  // ASSERT ends the test at the first leftover value, which avoids up to a hundred identical
  // failures for one array.
  for (auto* a : {&w.SmoothPD, &w.SmoothBD, &w.SmoothSpO2, &w.SmoothBR, &w.SmoothSpO2Bad, &w.SmoothBRBad})
    for (float v : *a) ASSERT_EQ(v, 0.0f);
  for (auto* a : {&w.SmoothHR, &w.SmoothHRBad})
    for (float v : *a) ASSERT_EQ(v, 0.0f);
}

// Gives the readouts a text and a colour that differ from the blank state, restarts, and compares
// both properties. The drive slider and the switch are set beforehand and must come through
// unchanged.
TEST(RestartClearBuffers, BlanksTheReadoutsOfBothMonitoringWindowsAndLeavesTheDrives) {
  test::HarnessOptions options;
  options.start = false;
  test::Harness h(options);
  System& s = h.sys;
  Form4& f4 = s.Form4;
  Form9& f9 = s.Form9;
  // Five results in each of the two windows; these go back to "0" in light grey.
  std::vector<vb::TextBox*> values = {&f4.Text6, &f4.Text15, &f4.Text7, &f4.Text8, &f4.Text9,
                                      &f9.Text6, &f9.Text2,  &f9.Text7, &f9.Text8, &f9.Text9};
  // Boxes of Form4 alone, which go back to "-" in the window text colour and not to "0", hence the
  // separate list.
  std::vector<vb::TextBox*> cursor = {&f4.Text1, &f4.Text2, &f4.Text16, &f4.Text3, &f4.Text4, &f4.Text5};
  for (auto* t : values) {
    t->setText("97.4 %");
    t->setForeColor(vb::colors::Red);
  }
  for (auto* t : cursor) {
    t->setText("12:00:01");
    t->setForeColor(vb::colors::Red);
  }
  s.Form1.CSlider2.setValue(0.6f);
  s.Form1.CToggleSwitch8.setValue(true);
  f4.Text10.setText("12:00:01");

  RestartClearBuffers(s);

  for (auto* t : values) {
    EXPECT_EQ(t->text(), "0") << t->form().name() << "." << t->name();
    EXPECT_EQ(t->foreColor(), vb::rgb(224, 224, 224)) << t->form().name() << "." << t->name();
  }
  for (auto* t : cursor) {
    EXPECT_EQ(t->text(), "-") << t->name();
    EXPECT_EQ(t->foreColor(), vb::colors::WindowText) << t->name();
  }
  EXPECT_EQ(f4.Text10.text(), "12:00:01");  // the clock is not a result
  // The same 868 that the int16_t table expects, here reached through the Form1 of the whole
  // System.
  EXPECT_EQ(s.Form1.transWait, 868);
  // Exact comparison is fine, because the same float literal was stored and nothing should have
  // calculated with it.
  EXPECT_EQ(s.Form1.CSlider2.value(), 0.6f);
  EXPECT_TRUE(s.Form1.CToggleSwitch8.value());
}

}  // namespace
}  // namespace vantrel
