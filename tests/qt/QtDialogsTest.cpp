// Message boxes and the save dialog on Qt, answered by a timer standing in for the operator.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtLoop.h"
#include "support/TempDrive.h"

namespace {

using Request = core::Dialogs::SaveRequest;

// Runs `answer` on the modal dialog once it is up; never after `test` is gone. A dialog that
// is not up within `waitMs` is a failure, and every dialog that comes up after that is closed
// unanswered, so the caller returns and the test ends instead of waiting for its time-out.
template <class Dialog, class F>
void whenShown(QObject& test, F answer, int waitMs = 3000) {
  auto* poll = new QTimer(&test);
  auto since = std::make_shared<QElapsedTimer>();
  since->start();
  auto failed = std::make_shared<bool>(false);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, since, failed, answer, waitMs] {
    if (!*failed) {
      if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
        poll->stop();
        poll->deleteLater();
        answer(*d);
        return;
      }
      if (since->elapsed() < waitMs) return;
      *failed = true;
      ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " came up within " << waitMs << " ms";
    }
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
  });
  poll->start(10);
}

TEST(QtDialogs, FiltersTakeQtsForm) {
  struct Case {
    Request request;
    std::string filter;
  };
  const Case cases[] = {
      {{"", "", "txt", "Text files (*.txt)"}, "Text files (*.txt)"},
      {{"", "", "txt", "Text (*.txt)|*.txt|All files (*.*)|*.*"}, "Text (*.txt);;All files (*.*)"},
      {{"", "", "wdq", ""}, "(*.wdq)"},
      {{"", "", "", ""}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(qtui::qtFilter(c.request), c.filter) << c.request.filter;
}

TEST(QtDialogs, AMessageBoxShowsTitleAndTextWithOneButton) {
  vantrel::test::TempDrive drive;
  qtui::QtDialogs dialogs(drive.paths());
  QObject test;
  QString title, text;
  int buttons = 0;
  whenShown<QMessageBox>(test, [&](QMessageBox& box) {
    title = box.windowTitle();
    text = box.text();
    buttons = int(box.buttons().size());
    box.button(QMessageBox::Ok)->click();
  });
  dialogs.message("QVT", "Must stop recording before closing program");
  EXPECT_EQ(title, "QVT");
  EXPECT_EQ(text, "Must stop recording before closing program");
  EXPECT_EQ(buttons, 1);
}

TEST(QtDialogs, TheSaveDialogOpensWhereTheOfferedNameMapsAndAddsTheExtension) {
  vantrel::test::TempDrive drive;
  qtui::QtDialogs dialogs(drive.paths());
  QObject test;
  QString folder, offered;
  whenShown<QFileDialog>(test, [&](QFileDialog& d) {
    folder = d.directory().absolutePath();
    offered = d.selectedFiles().value(0);
    d.selectFile("second");
    QMetaObject::invokeMethod(&d, "accept");  // the Save button
  });
  const auto chosen = dialogs.saveFile({"Save trend", "C:\\ZAR\\trend.txt", "txt", "Text files (*.txt)"});
  const QString zar = QString::fromStdString(drive.native("C:\\zar").string());
  EXPECT_EQ(folder, zar);
  EXPECT_EQ(offered, zar + "/trend.txt");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, (drive.native("C:\\zar") / "second.txt").string());

  whenShown<QFileDialog>(test, [](QFileDialog& d) { d.reject(); });
  EXPECT_FALSE(dialogs.saveFile({"Save trend", "C:\\zar\\trend.txt", "txt", ""}).has_value());
}

// The answering helper itself: waiting for a save dialog while a message box comes up fails
// within the wait, and the message box is closed so the caller goes on.
TEST(QtDialogs, AnAnswerForADialogThatNeverComesFailsWithinItsWait) {
  vantrel::test::TempDrive drive;
  qtui::QtDialogs dialogs(drive.paths());
  QObject test;
  bool answered = false;
  EXPECT_NONFATAL_FAILURE(
      {
        whenShown<QFileDialog>(test, [&](QFileDialog&) { answered = true; }, 100);
        dialogs.message("QVT", "Text");
      },
      "no QFileDialog came up within 100 ms");
  EXPECT_FALSE(answered);
}

TEST(QtDialogs, TheEndOfTheProgramDuringAMessageBoxUnwindsItsCaller) {
  vantrel::test::TempDrive drive;
  qtui::QtLoop loop;
  qtui::QtDialogs dialogs(drive.paths(), &loop);
  QObject test;
  QTimer::singleShot(0, &test, [&] { loop.quit(5); });  // a timer's handler ended the program
  try {
    dialogs.message("Title", "Text");
    ADD_FAILURE() << "the caller went on after the end";
  } catch (const core::ProgramEnded& e) {
    EXPECT_EQ(e.code, 5);
  }
  EXPECT_THROW(dialogs.message("Title", "Text"), core::ProgramEnded);  // nothing shows any more
}

}  // namespace
