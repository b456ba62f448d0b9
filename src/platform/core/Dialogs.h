#pragma once
// Modal dialogs and the beep, behind interfaces so that tests script the answers.
#include <optional>
#include <string>
#include <string_view>

namespace core {

class Dialogs {
 public:
  struct SaveRequest {
    std::string title;
    std::string fileName;   // offered name, a Windows path as the system writes it
    std::string extension;  // default extension without the dot, e.g. "txt"
    std::string filter;     // e.g. "Text files (*.txt)"
  };
  virtual ~Dialogs() = default;
  // A message box with one OK button; returns when the operator has answered.
  virtual void message(std::string_view title, std::string_view text) = 0;
  // The save dialog; the chosen path (native or Windows form), or nothing when cancelled.
  virtual std::optional<std::string> saveFile(const SaveRequest& request) = 0;
};

class Sound {
 public:
  virtual ~Sound() = default;
  virtual void beep() = 0;
};

}  // namespace core
