#pragma once
// Modal message boxes, the save dialog and the beep, on Qt.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Dialogs.h"
#include "platform/core/PathMap.h"

class QDialog;

namespace qtui {

class QtLoop;

class QtDialogs final : public core::Dialogs {
 public:
  // The path map turns the offered Windows name into the folder the dialog opens in. With a
  // loop, the end of the program closes a dialog that is up, and the call then throws
  // core::ProgramEnded, as doEvents does.
  explicit QtDialogs(core::PathMap paths, QtLoop* loop = nullptr);

  // One OK button, application-modal.
  void message(std::string_view title, std::string_view text) override;
  // The chosen native path; the default extension is added when the operator typed none.
  std::optional<std::string> saveFile(const SaveRequest& request) override;

 private:
  void checkEnded() const;
  int runModal(QDialog& dialog);

  core::PathMap paths_;
  QtLoop* loop_;
};

// The request's filter in Qt's form: "Text (*.txt)|*.txt|All (*.*)|*.*" (the Windows form)
// becomes "Text (*.txt);;All (*.*)"; a filter without '|' stays; none gives "(*.ext)".
std::string qtFilter(const core::Dialogs::SaveRequest& request);

class QtSound final : public core::Sound {
 public:
  void beep() override;
};

}  // namespace qtui
