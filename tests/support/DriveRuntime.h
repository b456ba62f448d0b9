#pragma once
// A runtime on a temporary drive with scripted dialogs, a counting sound and a recording
// launcher, on the virtual loop: what a component below the windows needs in a test.
#include "platform/core/DiskFile.h"
#include "platform/core/Runtime.h"
#include "platform/core/VirtualLoop.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDrive.h"

namespace vantrel::test {

struct DriveRuntime {
  DriveRuntime() { core::ignoreFileSizeSignal(); }  // as the program does at its start
  TempDrive drive;
  core::VirtualLoop loop;
  ScriptedDialogs dialogs;
  CountingSound sound;
  RecordingLauncher launcher;
  core::Runtime runtime{loop, dialogs, sound, launcher, drive.paths()};
};

}  // namespace vantrel::test
