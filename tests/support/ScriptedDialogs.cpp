/*
 * Records each message box and save request as it arrives, before the hook runs or an answer is
 * looked up, and answers save dialogs from a queue, oldest first.
 */
#include "support/ScriptedDialogs.h"

namespace vantrel::test {

void ScriptedDialogs::message(std::string_view title, std::string_view text) {
  messages_.push_back(Message{std::string(title), std::string(text)});
  // Copy: the hook may add messages of its own.
  if (onMessage) {
    const Message shown = messages_.back();
    onMessage(shown);
  }
}

std::optional<std::string> ScriptedDialogs::saveFile(const SaveRequest& request) {
  saveRequests_.push_back(request);
  if (saveAnswers_.empty()) return std::nullopt;
  std::optional<std::string> answer = std::move(saveAnswers_.front());
  saveAnswers_.pop_front();
  return answer;
}

std::vector<std::string> ScriptedDialogs::messageTexts() const {
  std::vector<std::string> texts;
  texts.reserve(messages_.size());
  for (const Message& m : messages_) texts.push_back(m.text);
  return texts;
}

// `onMessage` is left in place, so a hook survives a clear; queued answers do not.
void ScriptedDialogs::clear() {
  messages_.clear();
  saveRequests_.clear();
  saveAnswers_.clear();
}

}  // namespace vantrel::test
