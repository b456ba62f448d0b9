#pragma once
// One running instance's services: the loop, the dialogs, the beep, the path map, launching
// an outside program, and ending the program.
#include <filesystem>
#include <vector>
#include <string_view>

#include "platform/core/Dialogs.h"
#include "platform/core/EventLoop.h"
#include "platform/core/PathMap.h"

namespace core {

// Thrown by Runtime::endProgram to unwind every handler to the loop; whoever dispatches an
// event (the loops, the Qt adapters, the test harness) catches it.
struct ProgramEnded {
  int code = 0;
};

// Something that holds a file open and must close it, with what was written, at the end.
class OpenFile {
 public:
  virtual ~OpenFile() = default;
  virtual void close() = 0;
};

// Starts an outside program; false when it does not exist, cannot be run or did not start.
class Launcher {
 public:
  virtual ~Launcher() = default;
  virtual bool launch(const std::filesystem::path& program) = 0;
};

class Runtime {
 public:
  Runtime(EventLoop& loop, Dialogs& dialogs, Sound& sound, Launcher& launcher, PathMap paths);

  EventLoop& loop() { return loop_; }
  Dialogs& dialogs() { return dialogs_; }
  Sound& sound() { return sound_; }
  Launcher& launcher() { return launcher_; }
  const PathMap& paths() const { return paths_; }

  void doEvents() { loop_.doEvents(); }
  void messageBox(std::string_view title, std::string_view text) { dialogs_.message(title, text); }

  // The end of the program closes files newest first, so one that writes into an older one
  // while it closes (a recording's last records into its text file) finds it still open.
  void registerOpenFile(OpenFile* file);
  void unregisterOpenFile(OpenFile* file);
  size_t openFileCount() const { return openFiles_.size(); }

  // Closes every open file, stops the loop and unwinds by throwing ProgramEnded.
  [[noreturn]] void endProgram(int code = 0);
  bool ended() const { return ended_; }

 private:
  EventLoop& loop_;
  Dialogs& dialogs_;
  Sound& sound_;
  Launcher& launcher_;
  PathMap paths_;
  std::vector<OpenFile*> openFiles_;
  bool ended_ = false;
};

// Runs `fn`, absorbing the end of the program; true when the program ended inside it.
template <class F>
bool runGuarded(F&& fn) {
  try {
    fn();
    return false;
  } catch (const ProgramEnded&) {
    return true;
  }
}

}  // namespace core
