// The controls that act on the monitoring windows themselves: the y-zoom toggles and range
// buttons of the trend scopes, the mirrored "Cruise Control" toggles, the step that keeps the
// temperature window in front, and the scan status warning with the readouts of a scan that ended.
#include <cstdint>
#include <initializer_list>

#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "monitor/MonitoringNavigation.h"
#include "monitor/ScopeRanges.h"
#include "shell/Form1.h"
#include "state/System.h"
#include "vitals/ResultDisplay.h"

namespace vantrel {

namespace {

constexpr double kRangeStep[4] = {10, 20, 2, 10};  // CScope1 .. CScope4

instruments::CScope* trendScope(Form4& w, int16_t scope) {
  switch (scope) {
    case 0: return &w.CScope1;
    case 1: return &w.CScope2;
    case 2: return &w.CScope3;
    case 3: return &w.CScope4;
    default: return nullptr;
  }
}

void moveRange(Form4& w, int16_t scope, double sign) {
  instruments::CScope* s = trendScope(w, scope);
  if (s == nullptr) return;
  const double step = sign * kRangeStep[scope];
  const double lower = s->yMin() + step;
  const double upper = s->yMax() + step;
  s->setYMax(upper);
  s->setYMin(lower);
}

void mirrorCruiseControl(System& sys, const vb::CheckBox& clicked, vb::CheckBox& other) {
  keepTemperatureWindowInFront(sys);
  const bool on = clicked.value() == vb::CheckBox::Checked;
  const char* caption = on ? "Cruise Control ON" : "Cruise Control OFF";
  sys.Form4.Check9.setCaption(caption);
  sys.Form9.Check9.setCaption(caption);
  // Raises the partner's Click when it changes, which finds this toggle already settled.
  other.setValue(on ? vb::CheckBox::Checked : vb::CheckBox::Unchecked);
}

}  // namespace

void ScopeRangeUp(Form4& window, int16_t scope) { moveRange(window, scope, +1); }
void ScopeRangeDown(Form4& window, int16_t scope) { moveRange(window, scope, -1); }

void Form4::connectWindowControls() {
  Check1.onClick = [this] { Check1_Click(); };
  Check2.onClick = [this] { Check2_Click(); };
  Check3.onClick = [this] { Check3_Click(); };
  Check4.onClick = [this] { Check4_Click(); };
  Check5.onClick = [this] { Check5_Click(); };
  Check6.onClick = [this] { Check6_Click(); };
  Check7.onClick = [this] { Check7_Click(); };
  Check8.onClick = [this] { Check8_Click(); };
  Command6.onClick = [this](int16_t Index) { Command6_Click(Index); };
  Command7.onClick = [this](int16_t Index) { Command7_Click(Index); };
  Check9.onClick = [this] { Check9_Click(); };
  Command5.onClick = [this] { Command5_Click(); };
  Command8.onClick = [this] { Command8_Click(); };
  User1.onRunBlock = [this] { User1_RunBlock(); };
  User2.onRunBlock = [this] { User2_RunBlock(); };
  for (instruments::Instrument* i :
       std::initializer_list<instruments::Instrument*>{&CScope1, &CScope2, &CScope3, &CScope4, &CSlider1, &CStripChart1})
    i->onInteraction = [this] { keepTemperatureWindowInFront(sys); };
}

// The span grows or shrinks about the fixed bound: the lower one, or for SpO2 the upper one
// (its values crowd the top of the scale).
void Form4::zoom(instruments::CScope& scope, const vb::CheckBox& toggle, float pressedFactor, bool upperFixed) {
  keepTemperatureWindowInFront(sys);
  const double factor = toggle.value() == vb::CheckBox::Checked ? double(pressedFactor) : 1.0 / double(pressedFactor);
  const double span = scope.yMax() - scope.yMin();
  if (upperFixed)
    scope.setYMin(scope.yMax() - factor * span);
  else
    scope.setYMax(scope.yMin() + factor * span);
}

void Form4::Check1_Click() { zoom(CScope1, Check1, 0.5f, false); }
void Form4::Check2_Click() { zoom(CScope2, Check2, 0.5f, false); }
void Form4::Check3_Click() { zoom(CScope3, Check3, 0.5f, true); }
void Form4::Check4_Click() { zoom(CScope4, Check4, 0.5f, false); }
void Form4::Check5_Click() { zoom(CScope1, Check5, 2.0f, false); }
void Form4::Check6_Click() { zoom(CScope2, Check6, 2.0f, false); }
void Form4::Check7_Click() { zoom(CScope3, Check7, 2.0f, true); }
void Form4::Check8_Click() { zoom(CScope4, Check8, 2.0f, false); }

void Form4::Command6_Click(int16_t Index) {
  keepTemperatureWindowInFront(sys);
  ScopeRangeUp(*this, Index);
}

void Form4::Command7_Click(int16_t Index) {
  keepTemperatureWindowInFront(sys);
  ScopeRangeDown(*this, Index);
}

void Form4::Check9_Click() { mirrorCruiseControl(sys, Check9, sys.Form9.Check9); }
void Form9::Check9_Click() { mirrorCruiseControl(sys, Check9, sys.Form4.Check9); }

void Form4::Command5_Click() { keepTemperatureWindowInFront(sys); }

void Form4::DelayAndReloadCounter() {
  keepTemperatureWindowInFront(sys);
  for (int32_t k = 0; k < kReloadDelayYields; ++k) sys.runtime().doEvents();
  ReloadCounter[kReloadCounterRunning] = ReloadCounter[kReloadCounterReload];
}

void Form4::User2_RunBlock() {
  // A scan that ended with this code delivers nothing until it is started again: the readouts
  // no longer follow the subject.
  if (sys.Form1.AnalogInScan1.endedByItself()) showReadoutsUnmeasured(sys);
  const double status = core::asDouble(User2.input());
  if (!(status >= 1.0)) return;  // 0, negative, NaN: nothing to report
  // A status event while the warning is still up (the box yields) does not stack a second one.
  if (warningShown_) return;
  warningShown_ = true;
  struct Lowered {
    bool& flag;
    ~Lowered() { flag = false; }
  } lowered{warningShown_};
  sys.runtime().messageBox("WARNING",
                           "The system might be nearing the end of its available system rescources. Please close "
                           "any unused applications before proceeding.");
}

}  // namespace vantrel
