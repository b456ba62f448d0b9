#pragma once
// Stand-ins for what the operator and the desktop answer: message boxes and save dialogs
// with scripted answers, a beep that counts, and a launcher that records.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Dialogs.h"
#include "platform/core/Runtime.h"

namespace vantrel::test {

class ScriptedDialogs : public core::Dialogs {
 public:
  struct Message {
    std::string title;
    std::string text;
    bool operator==(const Message&) const = default;
  };

  void message(std::string_view title, std::string_view text) override;
  // Answers with the next queued answer; nothing queued is a cancel. Every request is kept.
  std::optional<std::string> saveFile(const SaveRequest& request) override;

  // The answer of a later save dialog: a path, or nothing for Cancel.
  void queueSave(std::optional<std::string> answer) { saveAnswers_.push_back(std::move(answer)); }
  size_t queuedSaves() const { return saveAnswers_.size(); }

  const std::vector<Message>& messages() const { return messages_; }
  std::vector<std::string> messageTexts() const;
  const std::vector<SaveRequest>& saveRequests() const { return saveRequests_; }
  void clear();

  // Runs while a message box is up (after it is recorded), as if the operator did something
  // before pressing OK.
  std::function<void(const Message&)> onMessage;

 private:
  std::vector<Message> messages_;
  std::vector<SaveRequest> saveRequests_;
  std::deque<std::optional<std::string>> saveAnswers_;
};

class CountingSound : public core::Sound {
 public:
  void beep() override { ++beeps_; }
  int beeps() const { return beeps_; }
  void reset() { beeps_ = 0; }

 private:
  int beeps_ = 0;
};

// Records every program it is asked to start and answers `answer` (false unless set).
class RecordingLauncher : public core::Launcher {
 public:
  explicit RecordingLauncher(bool answer = false) : answer_(answer) {}
  bool launch(const std::filesystem::path& program) override {
    launched_.push_back(program);
    return answer_;
  }
  void setAnswer(bool answer) { answer_ = answer; }
  const std::vector<std::filesystem::path>& launched() const { return launched_; }

 private:
  bool answer_;
  std::vector<std::filesystem::path> launched_;
};

}  // namespace vantrel::test
