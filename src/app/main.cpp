// Vantrel on the desktop: the system on the simulated boards, shown by the Qt renderer.
#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>

#include "app/SimulatedBoards.h"
#include "platform/core/DiskFile.h"
#include "platform/core/PathMap.h"
#include "platform/core/PosixLauncher.h"
#include "platform/core/Runtime.h"
#include "platform/daq/BoardLibrary.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtLoop.h"
#include "platform/qt/Renderer.h"
#include "state/System.h"

namespace {

// Serves the failures before the event loop runs: the reason goes to stderr and into a modal box,
// and the returned 1 becomes the exit code. The box needs the QApplication, so no call may come
// before that is constructed.
int refuse(std::string_view title, const std::exception& e) {
  std::fprintf(stderr, "vantrel: %s\n", e.what());
  QMessageBox::critical(nullptr, QString::fromUtf8(title.data(), qsizetype(title.size())), QString::fromUtf8(e.what()));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  core::ignoreFileSizeSignal();
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("Vantrel");
  // Windows are hidden, never closed, and the model alone decides when the program ends.
  QApplication::setQuitOnLastWindowClosed(false);

  core::PathMap paths = core::PathMap::fromEnvironment();
  try {
    paths.prepare();
  } catch (const std::exception& e) {
    return refuse("Vantrel: drive C", e);
  }

  // Each object here may take earlier ones, and locals are destroyed in reverse order, so the
  // runtime goes before the loop, dialogs, sound and launcher it was given. Keep the order of
  // declaration.
  qtui::QtLoop loop;
  qtui::QtDialogs dialogs(paths, &loop);
  qtui::QtSound sound;
  core::PosixLauncher launcher;
  core::Runtime runtime(loop, dialogs, sound, launcher, paths);

  daq::BoardLibrary boards;
  boards.setPathMap(paths);
  // Declared outside the try block so that the subjects outlast the installation, since the boards
  // go on needing them.
  std::shared_ptr<daq::sim::SubjectBank> subjects;
  try {
    subjects = vantrel::app::installSimulatedBoards(boards);
  } catch (const std::exception& e) {
    return refuse("Vantrel: boards", e);
  }

  std::unique_ptr<vantrel::System> sys;
  try {
    sys = std::make_unique<vantrel::System>(runtime, boards);
  } catch (const std::exception& e) {
    return refuse("Vantrel", e);
  }
  qtui::Renderer renderer(*sys);
  // In place before the system starts, so that an error reported during the start already finds
  // it.
  loop.setErrorHandler([&runtime](std::string_view what) {
    std::fprintf(stderr, "vantrel: %.*s\n", int(what.size()), what.data());
    runtime.endProgram(1);  // closes the open files with what they hold
  });

  loop.guard([&] { sys->start(); });
  return loop.run();
}
