#pragma once
// The Qt tests' common ground: a runtime on the Qt loop with recorded dialogs, and a probe for
// block events. The test program's main makes the QApplication.
#include <QCoreApplication>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Bus.h"
#include "platform/core/Runtime.h"
#include "platform/qt/QtLoop.h"
#include "platform/vb/Application.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDrive.h"

namespace qttest {

struct QtRig {
  vantrel::test::TempDrive drive;
  qtui::QtLoop loop;
  vantrel::test::ScriptedDialogs dialogs;
  vantrel::test::CountingSound sound;
  vantrel::test::RecordingLauncher launcher;
  core::Runtime runtime{loop, dialogs, sound, launcher, drive.paths()};
  vb::Application app{runtime};
};

// Every value that reaches it, in order.
struct Probe : core::Endpoint {
  std::vector<core::Value> got;
  bool deliver(std::string_view, const core::Value& v) override {
    got.push_back(v);
    return true;
  }
  bool hasMember(std::string_view) const override { return true; }
  bool hasEvent(std::string_view) const override { return false; }
  std::string endpointPath() const override { return "Probe"; }
};

// Lets Qt deliver what is pending (queued views, repaints) twice over, for what the first
// round queued.
inline void settle() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

}  // namespace qttest
