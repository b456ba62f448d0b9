#pragma once
// The operator's road into the set-up sequence, and what the tests look at on the way.
#include <set>
#include <stdexcept>
#include <string>

#include "monitor/Form28.h"
#include "monitor/Form30.h"
#include "platform/daq/sim/Subject.h"
#include "setup/Form15.h"
#include "setup/Form18.h"
#include "setup/Form20.h"
#include "setup/Form21.h"
#include "shell/Form5.h"
#include "support/Harness.h"

namespace vantrel::test {

// The windows shown, by name.
inline std::set<std::string> shownWindows(const System& s) {
  std::set<std::string> shown;
  for (const vb::Form* f : s.forms())
    if (f->visible()) shown.insert(f->name());
  return shown;
}

// Command<n> and Frame<n> of a window.
inline vb::CommandButton& button(vb::Form& form, int n) {
  auto* b = dynamic_cast<vb::CommandButton*>(form.control("Command" + std::to_string(n)));
  if (!b) throw std::logic_error(form.name() + " has no Command" + std::to_string(n));
  return *b;
}

inline vb::Frame& frame(vb::Form& form, int n) {
  auto* f = dynamic_cast<vb::Frame*>(form.control("Frame" + std::to_string(n)));
  if (!f) throw std::logic_error(form.name() + " has no Frame" + std::to_string(n));
  return *f;
}

// "Monitor Subject", then the mode answer.
inline void chooseMode(Harness& h, bool awake) {
  h.press(h.sys.Form5.Command3);
  h.press(awake ? h.sys.Form15.Command2 : h.sys.Form15.Command1);
}

// On to the sensor buttons of subject class `subjectClass` (Form20's Command<n>).
inline void toSensorChoice(Harness& h, bool awake, int subjectClass) {
  chooseMode(h, awake);
  h.press(button(h.sys.Form20, subjectClass));
}

// What a set-up road prepared the program for.
struct SetUpFor {
  daq::sim::SubjectKind kind;
  bool awake;
  daq::sim::SensorFamily sensor;
};

// The ordinary set-up, the one the default subjects take: an anesthetized adult mouse, not
// shaved, on an S collar sensor whose weight range the operator confirms. The monitoring window
// ends up shown with the main menu beneath it.
inline constexpr SetUpFor kToMonitoringSetUp{daq::sim::SubjectKind::AdultMouse, false, daq::sim::SensorFamily::SmallCollar};
inline void toMonitoring(Harness& h) {
  toSensorChoice(h, false, 2);
  h.press(button(h.sys.Form18, 11));  // "S Collar Sensor"
  h.press(button(h.sys.Form21, 16));  // not shaved
  h.press(button(h.sys.Form21, 3));   // "YES"
}

// The multiplexer's auto cycle over all sixteen subjects, `seconds` ("5", "10"...) of valid SpO2
// each, with the time-out on.
inline void startAutoCycleOverAll(Harness& h, const std::string& seconds) {
  Form28& mux = h.sys.Form28;
  mux.Show();
  h.press(mux.Command6);
  for (int16_t i = 0; i < 16; ++i) mux.Check1(i).setValue(vb::CheckBox::Checked);
  h.sys.Form30.Check1.setValue(vb::CheckBox::Checked);
  mux.Combo1.setText(seconds);
  h.press(mux.CommandButton1);
}

}  // namespace vantrel::test
