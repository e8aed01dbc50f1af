// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QScreen>

#include "tests/support/note_bytes.h"
#include "tests/wordkeep/editor_fixture.h"
#include "ui/dictionary_host.h"
#include "ui/qt_text.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

using Kind = test_support::PromptEvent::Kind;
using test_support::NoteBytes;

const QString kSelectedPaneStart =
    QStringLiteral("선택한 단어가 몇번째?                              ");
const QString kTitle = QStringLiteral("일어 단어 노트장~~~~~ ver 1.0");

TEST_F(EditorTest, StartsWithTheEntryDialogThenAsksForANoteFileThenShowsTheWindow) {
  bool dialogShown = false;
  bool frameShown = true;
  prompts_.whilePrompting = [&](const test_support::PromptEvent& event) {
    if (event.kind == Kind::OpenDialog) {
      dialogShown = View().MenuDlg() != nullptr && Dialog().isVisible();
      frameShown = Frame().isVisible();
    }
  };
  Start();  // the open dialog is cancelled

  EXPECT_TRUE(dialogShown);
  EXPECT_FALSE(frameShown);
  ASSERT_EQ(prompts_.Kinds(), std::vector{Kind::OpenDialog});  // nothing else is reported
  const FileDialogRequest& open = prompts_.Events().front().request;
  EXPECT_EQ(open.filter, u"노트 파일 (*.note) | *.note||");
  EXPECT_EQ(open.defaultExtension, u"");
  // Before any book was opened: the companion's own book is offered.
  EXPECT_EQ(open.initialName, u"notebook.note");
  EXPECT_TRUE(open.initialFolder.ends_with(u"/Wordkit/Flashpal"));

  EXPECT_TRUE(Frame().isVisible());
  EXPECT_EQ(Frame().frameGeometry(), QRect(0, 0, 520, 750));  // title bar and borders included
  EXPECT_EQ(Frame().windowTitle(), kTitle);
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_EQ(Pane(StatusPane::SelectedWord), kSelectedPaneStart);
  EXPECT_EQ(Pane(StatusPane::WordCount), QStringLiteral("단어장의 단어수 : 0단어"));
  EXPECT_EQ(View().NotePath(), "");
  // The dictionary helper waits for the first dictionary window.
  EXPECT_EQ(Frame().findChild<DictionaryHost*>(), nullptr);
}

TEST_F(EditorTest, TheNextStartAsksInTheFolderOfTheLastBook) {
  QDir(dir_.path()).mkdir("books");
  Put("books/mine.note", NoteBytes(u"a;;;1\n"));
  prompts_.ScriptOpen(ToU16(Path("books/mine.note")));
  Start();
  ASSERT_EQ(View().NotePath(), Path("books/mine.note"));
  Stop();
  prompts_.Forget();
  Start();
  ASSERT_EQ(prompts_.Kinds(), std::vector{Kind::OpenDialog});
  EXPECT_EQ(prompts_.Events().front().request.initialFolder, ToU16(Path("books")));
  EXPECT_EQ(prompts_.Events().front().request.initialName, u"");
}

TEST_F(EditorTest, TheEntryDialogStandsInFrontOfTheMainWindowAndHasNoCloseBox) {
  Start();
  EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("일본어 단어 암기장"));
  EXPECT_EQ(Dialog().parentWidget(), &Frame());
  EXPECT_FALSE(Dialog().windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(Dialog().windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(Dialog().isModal());
  // It starts on the screen, beside the main window when there is room, so that it covers
  // none of the rows.
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(Dialog().frameGeometry().topLeft()));
  if (screen.width() > Frame().frameGeometry().width() + Dialog().frameGeometry().width() + 12) {
    EXPECT_FALSE(Dialog().frameGeometry().intersects(Frame().frameGeometry()));
  }
}

TEST_F(EditorTest, ANoteFileOnTheCommandLineIsLoadedAsTheCurrentOne) {
  Put("book.note", test_support::NoteBytes(u"a;b;c;1\r\nd;e;f;12\n"));
  StartWith(Path("book.note"));
  EXPECT_TRUE(prompts_.Events().empty());  // no open dialog
  EXPECT_EQ(Rows(), (QStringList{"a|b|1|c", "d|e|12|f"}));
  EXPECT_EQ(View().NotePath(), Path("book.note"));

  Type("g", "", "h");
  Press(CMenuDlg::kNewWord);
  EXPECT_TRUE(prompts_.Events().empty());  // saved without asking
  EXPECT_EQ(Bytes("book.note"), test_support::NoteBytes(u"a;b;c;1\r\nd;e;f;12\r\ng;;h;1\n"));
}

TEST_F(EditorTest, AMissingNoteFileOnTheCommandLineIsReportedAndNoneIsCurrent) {
  StartWith(Path("gone.note"));
  ASSERT_EQ(prompts_.Kinds(), std::vector{Kind::FileError});
  EXPECT_NE(prompts_.Messages().front().find(Path("gone.note").toStdU16String()),
            std::u16string::npos);
  EXPECT_EQ(View().NotePath(), "");
  EXPECT_TRUE(Frame().isVisible());

  prompts_.Forget();
  Type("w");
  prompts_.ScriptSave(std::nullopt);
  Press(CMenuDlg::kNewWord);
  EXPECT_EQ(prompts_.Kinds(), std::vector{Kind::SaveDialog});
  EXPECT_EQ(Bytes("gone.note"), "(none)");
}

}  // namespace
}  // namespace wordkit
