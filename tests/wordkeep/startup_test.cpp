// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QStandardPaths>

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

// The companion's folder is looked for in XDG_DATA_HOME, set to the test's own folder.
class FirstStartTest : public EditorTest {
 protected:
  FirstStartTest() : dataHome_(qgetenv("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", QFile::encodeName(Path("data")));
  }
  ~FirstStartTest() override { qputenv("XDG_DATA_HOME", dataHome_); }

 private:
  QByteArray dataHome_;
};

TEST_F(FirstStartTest, StartsWithTheEntryDialogThenAsksForANoteFileThenShowsTheWindow) {
  ASSERT_TRUE(QDir().mkpath(Path("data/Wordkit/Flashpal")));
  Put("data/Wordkit/Flashpal/notebook.note", NoteBytes(u"a;;;1\n"));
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
  EXPECT_EQ(open.initialFolder, ToU16(Path("data/Wordkit/Flashpal")));
  EXPECT_EQ(open.caption, u"");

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

// Before the companion ever ran there is no book to offer: the dialog opens in the documents
// folder (the home folder while there is none), with no name, and says what to do.
TEST_F(FirstStartTest, WithoutTheCompanionsBookTheDialogStartsInTheDocumentsAndSaysWhatToDo) {
  Start();
  ASSERT_EQ(prompts_.Kinds(), std::vector{Kind::OpenDialog});
  const FileDialogRequest& open = prompts_.Events().front().request;
  EXPECT_EQ(open.initialName, u"");
  EXPECT_EQ(open.caption, u"단어장을 열거나, 취소하면 빈 단어장으로 시작합니다");
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  EXPECT_EQ(open.initialFolder, ToU16(QFileInfo(documents).isDir() ? documents : QDir::homePath()));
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
