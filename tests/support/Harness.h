#pragma once
// A fresh system on the virtual loop, for behaviour tests: scripted dialogs that record what
// they show, a temporary drive C, the boards of the test's choosing, and the operator's hands.
// Everything the operator does and every advance of the clock absorbs the end of the program,
// so a test can go on to check what the end left behind.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/VirtualLoop.h"
#include "platform/daq/BoardLibrary.h"
#include "platform/daq/sim/Scenario.h"
#include "platform/vb/Form.h"
#include "state/System.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDrive.h"

namespace vantrel::test {

struct HarnessOptions {
  // Installs the boards before the system is made; nothing installed means no board at all.
  std::function<void(daq::BoardLibrary&)> boards;
  // A simulated board set, installed before `boards` runs (the harness keeps its views).
  std::optional<std::function<daq::sim::SimulatedSetup()>> simulated;
  // Runs on the drive before the system starts (e.g. writes a presets file).
  std::function<void(TempDrive&)> prepareDrive;
  bool driveHasInstallerFolders = true;
  bool start = true;
};

// The default simulated boards: oximeter at 0, analog output at 1, multiplexer at 2.
HarnessOptions simulatedBoards();
// A scenario file of examples/ in the source tree, by file name ("mixed-sixteen.json": mice and
// rats of every class, both states, collar, throat and limb sensors).
std::string examplePath(const std::string& name);
HarnessOptions exampleBoards(const std::string& name);
// No board, and the system made but not started (its windows as designed).
HarnessOptions unstarted();

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // The start-up (the engine window's Load handling). False when the program ended inside it.
  bool start();
  bool ended() const { return runtime.ended(); }

  // The operator acts; a handler that ends the program ends it here.
  void act(const std::function<void()>& fn);
  template <class C>
  void press(C& control) {
    act([&] { control.press(); });
  }
  template <class C>
  void click(C& control) {
    act([&] { control.userClick(); });
  }
  template <class C>
  void type(C& control, std::string text) {
    act([&] { control.userType(std::move(text)); });
  }
  template <class C>
  void select(C& control, int16_t index) {
    act([&] { control.userSelect(index); });
  }
  template <class C>
  void setValue(C& control, float value) {  // sliders and knobs
    act([&] { control.userSetValue(value); });
  }
  template <class C>
  void moveCursor(C& scope, int16_t cursor, float position) {  // position 0 to 100
    act([&] { scope.userMoveCursor(cursor, position); });
  }
  void close(vb::Form& form) {
    act([&] { form.requestClose(); });
  }

  // Moves the virtual clock, running whatever falls due on the way.
  void advance(double seconds);
  void advanceMs(int64_t ms) { advance(double(ms) / 1000.0); }

  TempDrive drive;
  core::VirtualLoop loop;
  ScriptedDialogs dialogs;
  CountingSound sound;
  RecordingLauncher launcher;
  core::Runtime runtime;
  daq::BoardLibrary boards;
  daq::sim::SimulatedSetup simulation;  // empty unless the options asked for one
  std::unique_ptr<System> system;
  System& sys;
};

}  // namespace vantrel::test
