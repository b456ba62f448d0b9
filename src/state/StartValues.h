#pragma once
// The engine's start values, set by start-up in three groups: A right after the processing
// options, B once the alarm presets are loaded (it fills the gain histories from the gains the
// board scan found), C after the main menu is shown again. Each group sets its values in the
// order the start-up relies on.
#include "state/EngineState.h"
#include "state/Globals.h"

namespace vantrel {

// The steps of group B that set controls of windows rather than variables. The group calls
// each in its place, so a raised handler sees exactly the variables set before it.
class GroupBControls {
 public:
  virtual ~GroupBControls() = default;
  virtual void distentionUnitCaptions() {}      // after the breath-rate holds
  virtual void hideCursorBanner() {}            // after the validity flags
  virtual void selectNewDiagnosticsFile() {}    // after the slope-capture flags; raises its handler
  virtual void motionSensitivity() {}           // after the alarm flags
  virtual void resetDiagnosticsWindow() {}      // timers, "5 Minute", the auto-run notice
  virtual void chartScaling() {}                // the engine window's compression and scale
  virtual void holdLineLow() {}                 // after the recording-free variables; the line and Text43
  virtual void showErrorCodedData() {}          // after the SpO2-jump hold; raises its handler
};

void applyStartValuesA(EngineState& engine, Globals& globals);
void applyStartValuesB(EngineState& engine, Globals& globals, GroupBControls& controls);
void applyStartValuesB(EngineState& engine, Globals& globals);  // variables only
void applyStartValuesC(Globals& globals);

// Monitoring stopped and not paused: set after the board binding, over whatever a subject
// switch raised there left.
void applyRunStateStartValues(Globals& globals);

// ln(640320^3 + 744) / sqrt(163) in double precision: the double nearest to pi.
double computePi();

}  // namespace vantrel
