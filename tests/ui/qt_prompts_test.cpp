// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

#include "core/translation.h"
#include "tests/support/qt_test_support.h"
#include "ui/korean_translations.h"
#include "ui/qt_text.h"

namespace wordkit {
namespace {

using test_support::WhenModalOpens;

struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int width = 0;
};

// Answers the next message box with the given button and tells what it showed.
void AnswerBox(SeenBox& seen, QMessageBox::StandardButton answer) {
  WhenModalOpens([&seen, answer](QWidget& modal) {
    auto& box = dynamic_cast<QMessageBox&>(modal);
    seen = {box.windowTitle(), box.text(), box.icon(), box.width()};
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

TEST(QtPrompts, BoxesLeaveTheirCaptionRoomBesideTheTitleBarButtons) {
  // A window manager's title bar holds the window's icon and three buttons, each at least a
  // line high and as wide, beside the caption in its bold font.
  QFont titleFont = QApplication::font();
  titleFont.setBold(true);
  const QFontMetrics title(titleFont);
  const auto needed = [&](const QString& caption) {
    return title.horizontalAdvance(caption) + 4 * title.height() + 24;
  };
  QtPrompts prompts(QStringLiteral("Wordkeep"));
  SeenBox seen;
  AnswerBox(seen, QMessageBox::Ok);
  prompts.ShowMessage(u"뜻");
  EXPECT_GE(seen.width, needed(seen.caption));

  AnswerBox(seen, QMessageBox::No);
  prompts.AskYesNo(u"일어 노트장을 종료합니까?", u"정말 종료를?!");
  EXPECT_GE(seen.width, needed(seen.caption));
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
  for (auto [answer, expected] : {std::pair{QMessageBox::Yes, Answer::Yes},
                                  {QMessageBox::No, Answer::No},
                                  {QMessageBox::Cancel, Answer::Cancel}}) {
    SeenBox seen;
    AnswerBox(seen, answer);
    EXPECT_EQ(prompts.AskYesNoCancel(u"저장할까요?", u"정말 종료를?!"), expected);
    EXPECT_EQ(seen.caption, QStringLiteral("정말 종료를?!"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
  }
  // Esc, as the window manager's close, is 취소.
  WhenModalOpens([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
  EXPECT_EQ(prompts.AskYesNoCancel(u"저장할까요?", u"정말 종료를?!"), Answer::Cancel);
}

// The texts of the buttons on show, in alphabetical order (the platform decides their places).
QStringList ButtonTexts(const QWidget& window) {
  QStringList texts;
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (button->isVisible()) {
      texts << button->text();
    }
  }
  texts.sort();
  return texts;
}

TEST(QtPrompts, StandardButtonsSpeakKorean) {
  ASSERT_TRUE(InstallQtKoreanTranslations());
  QtPrompts prompts(QStringLiteral("Wordkeep"));
  QStringList quitButtons;
  WhenModalOpens([&](QWidget& modal) {
    quitButtons = ButtonTexts(modal);
    dynamic_cast<QMessageBox&>(modal).button(QMessageBox::No)->click();
  });
  EXPECT_FALSE(prompts.AskYesNo(u"일어 노트장을 종료합니까?", u"정말 종료를?!"));
  EXPECT_EQ(quitButtons, (QStringList{"아니요(&N)", "예(&Y)"}));
  WhenModalOpens([&](QWidget& modal) {
    quitButtons = ButtonTexts(modal);
    dynamic_cast<QMessageBox&>(modal).button(QMessageBox::Cancel)->click();
  });
  EXPECT_EQ(prompts.AskYesNoCancel(u"일어 노트장을 종료합니까?", u"정말 종료를?!"), Answer::Cancel);
  EXPECT_EQ(quitButtons, (QStringList{"아니요(&N)", "예(&Y)", "취소"}));

  QStringList okButtons;
  WhenModalOpens([&](QWidget& modal) {
    okButtons = ButtonTexts(modal);
    dynamic_cast<QMessageBox&>(modal).button(QMessageBox::Ok)->click();
  });
  prompts.ShowMessage(u"단어를 입력하세요");
  EXPECT_EQ(okButtons, QStringList{"확인"});

  for (bool saving : {false, true}) {
    QStringList dialogButtons;
    QString title;
    WhenModalOpens([&](QWidget& modal) {
      dialogButtons = ButtonTexts(*modal.findChild<QDialogButtonBox*>());
      title = modal.windowTitle();
      dynamic_cast<QDialog&>(modal).reject();
    });
    EXPECT_EQ(saving ? prompts.AskSavePath({}) : prompts.AskOpenPath({}), std::nullopt);
    EXPECT_EQ(dialogButtons,
              saving ? (QStringList{"저장(&S)", "취소"}) : (QStringList{"열기(&O)", "취소"}));
    EXPECT_EQ(title, saving ? QStringLiteral("다른 이름으로 저장") : QStringLiteral("열기"));
  }
}

// The kit's own texts (what the formats library reports, say) come from the Korean catalogue of
// the build tree's locale folder, whatever the locale of the test run.
TEST(QtPrompts, KitTextsSpeakKorean) {
  ASSERT_TRUE(InstallQtKoreanTranslations());
  EXPECT_STREQ(Tr("invalid UTF-8"), "올바르지 않은 UTF-8");
  EXPECT_EQ(Filled(Tr("line %1: %2"), {"3", Tr("a quoted field is not closed")}),
            "3번째 줄: 따옴표로 묶은 필드가 닫히지 않았습니다");
}

// The dictionary page's context menu: the web engine names its items in their own context and
// asks the application's translators for them there, as these calls do.
TEST(QtPrompts, WebPageMenuSpeaksKorean) {
  ASSERT_TRUE(InstallQtKoreanTranslations());
  struct Case {
    const char* item;
    const char* pageName;
  };
  const Case cases[] = {{"Back", "Back"},
                        {"Reload", "Reload"},
                        {"Copy", "Copy"},
                        {"Copy link address", "Copy Link URL"},
                        {"Select all", "Select All"},
                        {"View page source", "&View Page Source"}};
  for (const Case& c : cases) {
    const QString shown = QCoreApplication::translate("RenderViewContextMenuQt", c.item);
    EXPECT_NE(shown, QString::fromLatin1(c.item)) << c.item;
    EXPECT_EQ(shown, QCoreApplication::translate("QWebEnginePage", c.pageName)) << c.item;
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](QChar letter) {
      return letter.script() == QChar::Script_Hangul;
    })) << shown.toStdString();
  }
  // An item of another context is left alone.
  EXPECT_EQ(QCoreApplication::translate("SomeOtherContext", "Copy link address"),
            QStringLiteral("Copy link address"));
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
    // Typed rather than selected: a selection waits for the folder's listing, which another
    // dialog's listing may hold up.
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText(existing);
    static_cast<QDialog&>(dialog).accept();
  });
  EXPECT_EQ(prompts.AskOpenPath(FileDialogRequest{}), ToU16(existing));
  EXPECT_EQ(filters, QStringList{QStringLiteral("노트 파일 (*.note)")});
  EXPECT_EQ(mode, QFileDialog::AcceptOpen);

  QString suffix;
  QString offeredName;
  bool keptOpen = false;
  WhenModalOpens([&](QWidget& modal) {
    auto& dialog = dynamic_cast<QFileDialog&>(modal);
    mode = dialog.acceptMode();
    suffix = dialog.defaultSuffix();
    offeredName = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
    static_cast<QDialog&>(dialog).accept();  // the offered name: no file of that name is made
    keptOpen = dialog.isVisible() && dialog.result() == QDialog::Rejected;
    // Typed as a user would, without the extension.
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText(dir.filePath("new"));
    static_cast<QDialog&>(dialog).accept();
  });
  EXPECT_EQ(prompts.AskSavePath(saveRequest), ToU16(dir.filePath("new.note")));
  EXPECT_EQ(mode, QFileDialog::AcceptSave);
  EXPECT_EQ(suffix, "note");
  EXPECT_EQ(offeredName, "*.note");
  EXPECT_TRUE(keptOpen);

  // A request's caption is the dialog's title; its folder the one it shows.
  FileDialogRequest firstBook;
  firstBook.initialFolder = ToU16(dir.path());
  firstBook.caption = u"단어장을 열거나, 취소하면 빈 단어장으로 시작합니다";
  QString title, folder;
  WhenModalOpens([&](QWidget& modal) {
    title = modal.windowTitle();
    folder = dynamic_cast<QFileDialog&>(modal).directory().path();
    dynamic_cast<QDialog&>(modal).reject();
  });
  EXPECT_EQ(prompts.AskOpenPath(firstBook), std::nullopt);
  EXPECT_EQ(title, "단어장을 열거나, 취소하면 빈 단어장으로 시작합니다");
  EXPECT_EQ(folder, dir.path());

  WhenModalOpens([](QWidget& modal) { dynamic_cast<QDialog&>(modal).reject(); });
  EXPECT_EQ(prompts.AskSavePath(saveRequest), std::nullopt);
}

}  // namespace
}  // namespace wordkit
