// Message boxes and the save dialog on Qt, answered by a timer standing in for the operator.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <string>

#include "platform/core/Runtime.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtLoop.h"
#include "support/TempDrive.h"

namespace {

using Request = core::Dialogs::SaveRequest;

// Runs `answer` on the modal dialog once it is up; never after `test` is gone.
template <class Dialog, class F>
void whenShown(QObject& test, F answer) {
  QTimer::singleShot(0, &test, [answer] {
    auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    answer(*d);
  });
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
