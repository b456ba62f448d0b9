// The error display of a result step (banner, pleth chart colour, grey readouts), the alarm
// looks of the quantity groups, and the hand-off of the step's outcome.
#include "vitals/ResultDisplay.h"

#include <array>

#include "monitor/Form26.h"
#include "monitor/Form30.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "monitor/ReadoutsAndHistory.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

namespace colors = vb::colors;

struct GroupControls {
  vb::TextBox& unitLabel;
  instruments::CScope& scope;
  int16_t flagTrace;
  vb::TextBox& compactReadout;
};

GroupControls groupControls(System& sys, AlarmGroup group) {
  vantrel::Form4& f4 = sys.Form4;
  vantrel::Form9& f9 = sys.Form9;
  switch (group) {
    case AlarmGroup::Distention: return {f4.Text13(0), f4.CScope1, 2, f9.Text6};
    case AlarmGroup::HeartRate: return {f4.Text13(1), f4.CScope2, 1, f9.Text7};
    case AlarmGroup::SpO2: return {f4.Text13(2), f4.CScope3, 2, f9.Text8};
    case AlarmGroup::BreathRate: break;
  }
  return {f4.Text13(3), f4.CScope4, 1, f9.Text9};
}

std::string_view normalCaption(const Globals& g, AlarmGroup group) {
  switch (group) {
    case AlarmGroup::Distention: return g.ActivityMode ? "Activity" : "Pulse and Breath Distention";
    case AlarmGroup::HeartRate: return "Heart Rate";
    case AlarmGroup::SpO2: return "Oxygen  Saturation";
    case AlarmGroup::BreathRate: break;
  }
  return "Breath Rate";
}

void showGroup(System& sys, AlarmGroup group, bool raised, std::string_view caption) {
  GroupControls c = groupControls(sys, group);
  c.unitLabel.setBackColor(raised ? colors::LightYellow : colors::White);
  c.scope.setTraceColor(c.flagTrace, raised ? colors::LightYellow : colors::White);
  c.compactReadout.setBackColor(raised ? colors::LightYellow : colors::WindowBackground);
  if (c.scope.caption() != caption) c.scope.setCaption(std::string(caption));  // mostly as it was
  c.scope.setForeColor(raised ? colors::Red : colors::Black);
  c.scope.setFrameColor(raised ? colors::LightYellow : colors::White);
}

// The five readouts of one window, in the order pulse distention, breath distention, heart
// rate, SpO2, breath rate.
using ReadoutRow = std::array<vb::TextBox*, 5>;
constexpr size_t kHeartRateReadout = 2;

// Which of the five a code greys out (the display's own table: codes 1 and 5 differ from the
// validity sets).
constexpr std::array<std::array<bool, 5>, 10> kGreyByCode = {{
    {false, false, false, false, false},  // 0
    {false, false, false, false, false},  // 1
    {true, true, true, false, true},      // 2
    {false, true, false, false, true},    // 3
    {false, false, false, true, false},   // 4
    {true, true, true, true, true},       // 5
    {true, true, true, true, true},       // 6
    {false, true, false, true, true},     // 7
    {true, true, true, true, true},       // 8
    {true, true, true, true, true},       // 9
}};

void colourReadouts(const ReadoutRow& row, const std::array<bool, 5>& grey, bool breathDistentionEnabled) {
  const std::array<vb::Color, 5> normal = {colors::Red, breathDistentionEnabled ? colors::Blue : colors::LightGrey,
                                           colors::Red, colors::Red, colors::Blue};
  for (size_t i = 0; i < row.size(); ++i) row[i]->setForeColor(grey[i] ? colors::LightGrey : normal[i]);
}

// Both monitoring windows, and during an auto cycle the current subject's summary row.
void colourAllReadouts(System& sys, const std::array<bool, 5>& grey) {
  const Globals& g = sys.Globals;
  vantrel::Form4& f4 = sys.Form4;
  vantrel::Form9& f9 = sys.Form9;
  colourReadouts({&f4.Text6, &f4.Text15, &f4.Text7, &f4.Text8, &f4.Text9}, grey, g.BreathDistentionEnabled);
  colourReadouts({&f9.Text6, &f9.Text2, &f9.Text7, &f9.Text8, &f9.Text9}, grey, g.BreathDistentionEnabled);
  if (g.AutoCycleActive && g.CurrentSubject >= 1 && g.CurrentSubject <= 16) {
    vantrel::Form30& f30 = sys.Form30;
    const int16_t row = int16_t(g.CurrentSubject - 1);
    colourReadouts({&f30.Text6(row), &f30.Text15(row), &f30.Text7(row), &f30.Text8(row), &f30.Text9(row)}, grey,
                   g.BreathDistentionEnabled);
  }
}

}  // namespace

float resultStepSeconds(float rate) {
  const float period = float(1.0 / (double(rate) / 60.0));
  return float(double(period) * 1.2);
}

std::optional<float> autoCycleDwellSeconds(float averagePulse, int16_t timeOutTimer, int32_t beatWindowCount) {
  // With the time-out timer off only steps with a heart rate above 90 count; with it on every
  // step counts, by the window's length when no heart rate is known, and by a step at 450
  // beats per minute when not even that is.
  if (timeOutTimer == 0) {
    if (averagePulse > 90) return resultStepSeconds(averagePulse);
    return std::nullopt;
  }
  if (timeOutTimer != 1) return std::nullopt;
  if (averagePulse > 0) return resultStepSeconds(averagePulse);
  if (beatWindowCount != 0) return float(double(beatWindowCount) / 300.0);
  return float(1.2 * double(float(1.0 / 7.5)));
}

void showGroupNormal(System& sys, AlarmGroup group) {
  showGroup(sys, group, false, normalCaption(sys.Globals, group));
}

void showGroupRaised(System& sys, AlarmGroup group, std::string_view caption) {
  showGroup(sys, group, true, caption);
}

void showReadoutsUnmeasured(System& sys) { colourAllReadouts(sys, {true, true, true, true, true}); }

void showTemperatureReadout(System& sys, bool raised) {
  sys.Form26.Label4.setBackColor(raised ? colors::LightYellow : colors::White);
}

void Form1::ErrorDisplayStage() {
  const int32_t code = SignalErrorCode;
  if (code < 0 || code > kHighestSignalErrorCode) return;
  vantrel::Form4& f4 = sys.Form4;
  vantrel::Form9& f9 = sys.Form9;

  for (vb::TextBox* banner : {&f4.Text12, &f9.Text12}) {
    if (code == 0) {
      banner->setVisible(false);  // the last message stays in it
    } else {
      // Compared first: the message is longer than a short string, and it rarely changes.
      if (banner->text() != signalErrorText(code)) banner->setText(std::string(signalErrorText(code)));
      banner->setVisible(true);
    }
  }

  const vb::Color chart = code == 0 || code == 3 ? colors::Black : colors::DarkOlive;
  f4.CStripChart1.setPlotAreaColor(chart);
  f9.CStripChart1.setPlotAreaColor(chart);

  // A heart rate the golden heart rate has shown to be lost stays grey under whatever code a
  // later rule gave: motion or an SpO2 jump says nothing about the beats.
  std::array<bool, 5> grey = kGreyByCode[size_t(code)];
  if (HeartRateBelowGolden) grey[kHeartRateReadout] = true;
  colourAllReadouts(sys, grey);
}

void Form1::ResultHandOffStage(int32_t& BeatWindowCount) {
  Globals& g = sys.Globals;
  bad_pulse = SignalErrorCode;
  UpdateReadoutsAndHistory(sys);

  if (g.QuickAveragingActive && averagePulse > 0) {
    float beatTime = resultStepSeconds(averagePulse);
    UpdateQuickAveraging(beatTime, SignalErrorCode);
  }

  // The auto cycle's dwell: at most one call per step, so a subject just selected is not
  // charged with the step measured on the previous one.
  if (!g.AutoCycleActive) return;
  if (auto seconds = autoCycleDwellSeconds(averagePulse, sys.Form30.Check1.value(), BeatWindowCount))
    AutoMux(*seconds, SignalErrorCode);
}

}  // namespace vantrel
