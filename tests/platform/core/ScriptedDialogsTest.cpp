#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using vantrel::test::ScriptedDialogs;

TEST(ScriptedDialogs, AnswersSaveRequestsInOrderThenCancels) {
  ScriptedDialogs dialogs;
  dialogs.queueSave("C:\\zar\\Kavid Text Files\\a.txt");
  // A queued nullopt is a cancel in the middle of the script; the queue goes on to the next answer
  // afterwards.
  dialogs.queueSave(std::nullopt);
  dialogs.queueSave("/tmp/b.txt");
  const core::Dialogs::SaveRequest request{"Save", "C:\\zar\\x.txt", "txt", "Text files (*.txt)"};
  EXPECT_EQ(dialogs.saveFile(request), "C:\\zar\\Kavid Text Files\\a.txt");
  EXPECT_EQ(dialogs.saveFile(request), std::nullopt);
  EXPECT_EQ(dialogs.saveFile(request), "/tmp/b.txt");
  EXPECT_EQ(dialogs.saveFile(request), std::nullopt);  // nothing queued: cancel
  ASSERT_EQ(dialogs.saveRequests().size(), 4u);
  EXPECT_EQ(dialogs.saveRequests()[0].fileName, "C:\\zar\\x.txt");
  EXPECT_EQ(dialogs.saveRequests()[3].extension, "txt");
}

TEST(ScriptedDialogs, RecordsMessagesInOrderAndRunsWhatHappensMeanwhile) {
  ScriptedDialogs dialogs;
  int seen = 0;
  dialogs.onMessage = [&](const ScriptedDialogs::Message& m) {
    ++seen;
    // The text check ends the recursion, since the nested message calls this hook again. "first"
    // is listed before "nested", so a message is recorded before its hook runs.
    if (m.text == "first") dialogs.message("QVT", "nested");
  };
  dialogs.message("QVT", "first");
  dialogs.message("WARNING", "second");
  EXPECT_EQ(dialogs.messages(), (std::vector<ScriptedDialogs::Message>{
                                    {"QVT", "first"}, {"QVT", "nested"}, {"WARNING", "second"}}));
  EXPECT_EQ(dialogs.messageTexts(), (std::vector<std::string>{"first", "nested", "second"}));
  EXPECT_EQ(seen, 3);
}

}  // namespace
