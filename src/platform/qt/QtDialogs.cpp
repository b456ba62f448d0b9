/*
 * Shows message boxes and a save dialog, each blocking its caller in a nested Qt event loop. Both
 * calls check for the end of the program, build the dialog, run it through runModal and check
 * again, so a loop stopped before or meanwhile surfaces as core::ProgramEnded, not as an ordinary
 * answer. The save dialog also draws on qtFilter for its filter list and on the path map for its
 * starting folder.
 */
#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "platform/core/Runtime.h"
#include "platform/qt/Convert.h"
#include "platform/qt/QtLoop.h"

namespace qtui {

QtDialogs::QtDialogs(core::PathMap paths, QtLoop* loop) : paths_(std::move(paths)), loop_(loop) {}

int QtDialogs::runModal(QDialog& dialog) {
  if (!loop_) return dialog.exec();
  loop_->addModal(&dialog);
  // Unregisters the dialog however exec() is left, by return or by exception.
  struct Leave {
    QtLoop* loop;
    QDialog* dialog;
    ~Leave() { loop->removeModal(dialog); }
  } leave{loop_, &dialog};
  return dialog.exec();
}

void QtDialogs::checkEnded() const {
  if (loop_ && loop_->stopped()) throw core::ProgramEnded{loop_->exitCode()};
}

void QtDialogs::message(std::string_view title, std::string_view text) {
  checkEnded();
  QMessageBox box(QMessageBox::NoIcon, toQString(title), toQString(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  runModal(box);
  checkEnded();
}

std::string qtFilter(const core::Dialogs::SaveRequest& request) {
  const std::string& f = request.filter;
  if (f.empty()) return request.extension.empty() ? std::string() : "(*." + request.extension + ")";
  if (f.find('|') == std::string::npos) return f;
  // Description and pattern alternate; Qt wants the descriptions, each naming its patterns.
  std::string out;
  size_t start = 0;
  for (int part = 0; start <= f.size(); ++part) {
    size_t bar = f.find('|', start);
    if (bar == std::string::npos) bar = f.size();
    // Even parts are descriptions; an empty one, as after the last bar of "A|*.a|", is skipped so
    // that no empty filter appears.
    if (part % 2 == 0 && bar > start) {
      if (!out.empty()) out += ";;";
      out += f.substr(start, bar - start);
    }
    start = bar + 1;
  }
  return out;
}

std::optional<std::string> QtDialogs::saveFile(const SaveRequest& request) {
  checkEnded();
  QFileDialog dialog(QApplication::activeWindow(), toQString(request.title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!request.extension.empty()) dialog.setDefaultSuffix(toQString(request.extension));
  if (const std::string filter = qtFilter(request); !filter.empty()) dialog.setNameFilter(toQString(filter));
  const std::filesystem::path offered = paths_.toNative(request.fileName.empty() ? "C:\\" : request.fileName);
  const QFileInfo info(QString::fromStdString(offered.string()));
  // A folder is opened itself; for a file, its parent is opened and the name preselected.
  if (request.fileName.empty() || info.isDir()) {
    dialog.setDirectory(info.absoluteFilePath());
  } else {
    dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
  }
  const bool chosen = runModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  // Comes before the result is used: quit() rejects the dialog, which would otherwise look like
  // the operator cancelling.
  checkEnded();
  if (!chosen) return std::nullopt;
  return toStd(dialog.selectedFiles().front());
}

void QtSound::beep() { QApplication::beep(); }

}  // namespace qtui
