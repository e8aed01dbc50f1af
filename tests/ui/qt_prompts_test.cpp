#include "ui/qt_prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/qt_test_support.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

using test_support::WhenModalOpens;

struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the next message box with the given button and tells what it showed.
void AnswerBox(SeenBox& seen, QMessageBox::StandardButton answer) {
  WhenModalOpens([&seen, answer](QWidget& modal) {
    auto& box = dynamic_cast<QMessageBox&>(modal);
    seen = {box.windowTitle(), box.text(), box.icon()};
    box.button(answer)->click();
  });
}

TEST(QtPrompts, MessagesCarryTheProgramCaption) {
  QtPrompts prompts(QStringLiteral("Wordkeep"));
  SeenBox seen;
  AnswerBox(seen, QMessageBox::Ok);
  prompts.ShowMessage(u"단어를 입력하세요");
  EXPECT_EQ(seen.caption, "Wordkeep");
  EXPECT_EQ(seen.text, QStringLiteral("단어를 입력하세요"));

  const FileError error{FileProblem::NotFound, u"/tmp/none.note", u"No such file"};
  AnswerBox(seen, QMessageBox::Ok);
  prompts.ReportFileError(error);
  EXPECT_EQ(seen.caption, "Wordkeep");
  EXPECT_EQ(seen.text, ToQString(DescribeFileError(error)));
}

TEST(QtPrompts, QuestionsAnswerYesOrNoUnderTheirOwnCaption) {
  QtPrompts prompts(QStringLiteral("Flashpal"));
  for (auto [answer, expected] : {std::pair{QMessageBox::Yes, true}, {QMessageBox::No, false}}) {
    SeenBox seen;
    AnswerBox(seen, answer);
    EXPECT_EQ(prompts.AskYesNo(u"일어 노트장을 종료합니까?", u"정말 종료를?!"), expected);
    EXPECT_EQ(seen.caption, QStringLiteral("정말 종료를?!"));
    EXPECT_EQ(seen.text, QStringLiteral("일어 노트장을 종료합니까?"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
  }
}

TEST(QtPrompts, FileDialogsOfferNoteFilesAndHandBackTheChoice) {
  QTemporaryDir dir;
  const QString existing = dir.filePath("words.note");
  QFile(existing).open(QIODevice::WriteOnly);
  QtPrompts prompts(QStringLiteral("Wordkeep"));
  FileDialogRequest saveRequest;
  saveRequest.defaultExtension = u"note";
  saveRequest.initialName = u"*.note";

  QStringList filters;
  QFileDialog::AcceptMode mode = QFileDialog::AcceptSave;
  WhenModalOpens([&](QWidget& modal) {
    auto& dialog = dynamic_cast<QFileDialog&>(modal);
    filters = dialog.nameFilters();
    mode = dialog.acceptMode();
    dialog.selectFile(existing);
    static_cast<QDialog&>(dialog).accept();
  });
  EXPECT_EQ(prompts.AskOpenPath(FileDialogRequest{}), ToU16(existing));
  EXPECT_EQ(filters, QStringList{QStringLiteral("노트 파일 (*.note)")});
  EXPECT_EQ(mode, QFileDialog::AcceptOpen);

  QString suffix;
  WhenModalOpens([&](QWidget& modal) {
    auto& dialog = dynamic_cast<QFileDialog&>(modal);
    mode = dialog.acceptMode();
    suffix = dialog.defaultSuffix();
    // Typed as a user would, without the extension.
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText(dir.filePath("new"));
    static_cast<QDialog&>(dialog).accept();
  });
  EXPECT_EQ(prompts.AskSavePath(saveRequest), ToU16(dir.filePath("new.note")));
  EXPECT_EQ(mode, QFileDialog::AcceptSave);
  EXPECT_EQ(suffix, "note");

  WhenModalOpens([](QWidget& modal) { dynamic_cast<QDialog&>(modal).reject(); });
  EXPECT_EQ(prompts.AskSavePath(saveRequest), std::nullopt);
}

}  // namespace
}  // namespace wordkit
