// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <sys/stat.h>

#include "tests/wordkeep/editor_fixture.h"
#include "wordkeep/commands.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

using Kind = test_support::PromptEvent::Kind;
using test_support::NoteBytes;

const std::string kExample = NoteBytes(u"a;b;c;1\r\nd;e;f;12\n");

std::u16string U16(const QString& text) {
  return text.toStdU16String();
}

TEST_F(EditorTest, NoteLoadShowsTheRowsAndCountsOfTheFile) {
  Put("example.note", kExample);
  Start();
  prompts_.ScriptOpen(U16(Path("example.note")));
  Press(CMenuDlg::kNoteLoad);
  EXPECT_EQ(Rows(), (QStringList{"a|b|1|c", "d|e|12|f"}));
  EXPECT_EQ(Pane(StatusPane::WordCount), QStringLiteral("단어장의 단어수 : 2단어"));
  EXPECT_EQ(View().NotePath(), Path("example.note"));
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("일어 단어 노트장~~~~~ ver 1.0"));
}

TEST_F(EditorTest, NoteSaveWritesTheChosenFileAndMakesItCurrent) {
  Put("example.note", kExample);
  StartWith(Path("example.note"));
  prompts_.ScriptSave(U16(Path("copy.note")));
  Press(CMenuDlg::kNoteSave);
  ASSERT_EQ(prompts_.Kinds(), std::vector{Kind::SaveDialog});
  const FileDialogRequest& save = prompts_.Events().front().request;
  EXPECT_EQ(save.defaultExtension, u"note");
  EXPECT_EQ(save.initialName, u"*.note");
  EXPECT_EQ(Bytes("copy.note"), kExample);
  EXPECT_EQ(View().NotePath(), Path("copy.note"));

  Type("g");
  Press(CMenuDlg::kDelete);  // the automatic save now goes to the copy
  EXPECT_EQ(Bytes("copy.note"), kExample);
  const auto before = FileNumber("copy.note");
  Press(CMenuDlg::kDelete);
  EXPECT_NE(FileNumber("copy.note"), before);
  EXPECT_EQ(Bytes("copy.note"), kExample);
  EXPECT_EQ(Bytes("example.note"), kExample);
}

TEST_F(EditorTest, CancelledFileDialogsChangeNothingAndSayNothing) {
  Put("example.note", kExample);
  StartWith(Path("example.note"));
  for (int i = 0; i < 2; ++i) {
    prompts_.ScriptSave(std::nullopt);
    prompts_.ScriptOpen(std::nullopt);
  }
  Press(CMenuDlg::kNoteSave);
  Press(CMenuDlg::kNoteLoad);
  Command(command::kFileOpen);
  Command(command::kFileSave);
  EXPECT_EQ(prompts_.Kinds(),
            (std::vector{Kind::SaveDialog, Kind::OpenDialog, Kind::OpenDialog, Kind::SaveDialog}));
  EXPECT_EQ(Rows(), (QStringList{"a|b|1|c", "d|e|12|f"}));
  EXPECT_EQ(View().NotePath(), Path("example.note"));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"example.note"});
}

TEST_F(EditorTest, AFileThatCannotBeOpenedIsReportedAndChangesNothing) {
  Put("example.note", kExample);
  StartWith(Path("example.note"));
  prompts_.ScriptOpen(U16(Path("missing.note")));
  Press(CMenuDlg::kNoteLoad);
  ASSERT_EQ(prompts_.Kinds(), (std::vector{Kind::OpenDialog, Kind::FileError}));
  EXPECT_NE(prompts_.Messages().front().find(U16(Path("missing.note"))), std::u16string::npos);
  EXPECT_EQ(Rows().size(), 2);
  EXPECT_EQ(View().NotePath(), Path("example.note"));
}

TEST_F(EditorTest, WithoutACurrentFileEachChangeAsksUntilOneIsMade) {
  Start();
  Type("a");
  prompts_.ScriptSave(std::nullopt);
  Press(CMenuDlg::kNewWord);  // the save dialog is cancelled
  EXPECT_EQ(prompts_.Kinds(), (std::vector{Kind::OpenDialog, Kind::SaveDialog}));
  prompts_.Forget();
  prompts_.ScriptSave(U16(Path("first.note")));
  Type("b");
  Press(CMenuDlg::kNewWord);
  EXPECT_EQ(prompts_.Kinds(), std::vector{Kind::SaveDialog});
  EXPECT_EQ(Bytes("first.note"), NoteBytes(u"a;;;1\r\nb;;;1\n"));
  prompts_.Forget();
  Type("c");
  Press(CMenuDlg::kNewWord);
  EXPECT_TRUE(prompts_.Events().empty());
  EXPECT_EQ(Bytes("first.note"), NoteBytes(u"a;;;1\r\nb;;;1\r\nc;;;1\n"));
}

TEST_F(EditorTest, NewEmptiesTheBookAndTheNextChangeWritesTheChosenFile) {
  Put("example.note", kExample);
  StartWith(Path("example.note"));
  prompts_.ScriptSave(U16(Path("fresh.note")));
  Command(command::kFileNew);
  EXPECT_EQ(prompts_.Kinds(), (std::vector{Kind::Message, Kind::SaveDialog}));
  EXPECT_EQ(prompts_.Messages(), std::vector<std::u16string>{u"새 단어장 생성!, 파일을 만드세요"});
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_EQ(Pane(StatusPane::WordCount), QStringLiteral("단어장의 단어수 : 0단어"));
  EXPECT_EQ(Bytes("fresh.note"), "(none)");  // nothing is written yet

  Type("n");
  Press(CMenuDlg::kNewWord);
  EXPECT_EQ(Bytes("fresh.note"), NoteBytes(u"n;;;1\n"));
  EXPECT_EQ(Bytes("example.note"), kExample);
}

TEST_F(EditorTest, NewWithItsDialogCancelledLeavesNoFileCurrent) {
  Put("example.note", kExample);
  StartWith(Path("example.note"));
  prompts_.ScriptSave(std::nullopt);
  Command(command::kFileNew);  // the save dialog is cancelled
  EXPECT_EQ(View().NotePath(), "");

  prompts_.Forget();
  Type("n");
  prompts_.ScriptSave(std::nullopt);
  Press(CMenuDlg::kNewWord);
  EXPECT_EQ(prompts_.Kinds(), std::vector{Kind::SaveDialog});  // asked, not written silently
  EXPECT_EQ(Bytes("example.note"), kExample);                  // the old book is not overwritten
}

TEST_F(EditorTest, AFailedAutomaticSaveIsReportedAndTheChangeKept) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("stick"));
  const QString path = Path("stick/book.note");
  Put("stick/book.note", kExample);
  StartWith(path);
  ASSERT_TRUE(QDir(Path("stick")).removeRecursively());  // the folder went away

  Type("g", "", "h");
  Press(CMenuDlg::kNewWord);
  ASSERT_EQ(prompts_.Kinds(), std::vector{Kind::Message});
  const std::u16string message = prompts_.Messages().front();
  EXPECT_NE(message.find(U16(QDir::toNativeSeparators(path))), std::u16string::npos);
  EXPECT_NE(message.find(u"파일에는 저장되지 않았습니다"), std::u16string::npos);
  EXPECT_EQ(Rows().last(), "g||1|h");
  EXPECT_EQ(View().NotePath(), path);
}

// After a failed automatic save the change is only on the screen: the entry dialog's Quit and
// File Exit (the main window's closing, as its close box and the window manager ask for it too)
// ask the same question. 예 saves with Note Save and ends once that saved the book, 아니요 ends
// and drops the change, 취소 stays.
TEST_F(EditorTest, EveryWayOutAfterAFailedSaveAsksTheSameQuestion) {
  struct Case {
    const char* name;
    Answer answer;
    std::optional<QString> savedTo;  // the save dialog's answer, when it comes
    bool ends;
  };
  const Case cases[] = {
      {"yes, saved: ends", Answer::Yes, QStringLiteral("kept.note"), true},
      {"yes, save cancelled: stays", Answer::Yes, std::nullopt, false},
      {"no: ends without saving", Answer::No, std::nullopt, true},
      {"cancel: stays", Answer::Cancel, std::nullopt, false},
  };
  for (const bool quitButton : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(quitButton ? "Quit, " : "File Exit, ") + c.name);
      ASSERT_TRUE(QDir(dir_.path()).mkpath("stick"));
      const QString path = Path("stick/book.note");
      Put("stick/book.note", kExample);
      StartWith(path);
      ASSERT_TRUE(QDir(Path("stick")).removeRecursively());
      Type("g", "", "h");
      Press(CMenuDlg::kNewWord);  // the save fails
      prompts_.Forget();

      prompts_.ScriptYesNoCancel(c.answer);
      if (c.answer == Answer::Yes) {
        prompts_.ScriptSave(c.savedTo ? std::optional<std::u16string>(U16(Path(*c.savedTo)))
                                      : std::nullopt);
      }
      if (quitButton) {
        Press(CMenuDlg::kQuit);
      } else {
        Command(command::kAppExit);
      }
      ASSERT_FALSE(prompts_.Events().empty());
      EXPECT_EQ(prompts_.Events().front().kind, Kind::YesNoCancel);
      EXPECT_NE(prompts_.Events().front().text.find(u"저장하지 못한 변경"), std::u16string::npos);
      EXPECT_EQ(prompts_.Events().front().caption, u"정말 종료를?!");
      EXPECT_EQ(quitButton ? Dialog().isVisible() : Frame().isVisible(), !c.ends);
      if (c.savedTo) {
        EXPECT_NE(Bytes(*c.savedTo).find(std::string("g\0;\0;\0h\0;\0", 10)), std::string::npos);
        ASSERT_TRUE(QFile::remove(Path(*c.savedTo)));
      }
      if (c.ends && quitButton) {  // the quit request is waiting for the event loop
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        stuck.start(10000);
        EXPECT_EQ(QCoreApplication::exec(), 0);
      }
      Stop();
    }
  }
}

// Written by another tool with LF alone, a book of three words reads as one; the first New
// word would overwrite the other two. The editor says so at once, and keeps the original.
TEST_F(EditorTest, ABookReadWithALossIsToldAndKeptBeforeTheFirstSaveOverIt) {
  const std::string original = NoteBytes(u"a;b;c;1\nd;e;f;2\ng;h;i;3\n");
  Put("other.note", original);
  QStringList behindTheMessage;  // the list and its count while the message is up
  prompts_.whilePrompting = [&](const test_support::PromptEvent&) {
    behindTheMessage = Rows();
    behindTheMessage << Pane(StatusPane::WordCount);
  };
  StartWith(Path("other.note"));
  prompts_.whilePrompting = nullptr;
  QStringList shown = Rows();
  shown << QStringLiteral("단어장의 단어수 : 1단어");
  EXPECT_EQ(behindTheMessage, shown);
  ASSERT_EQ(prompts_.Kinds(), std::vector{Kind::Message});
  const std::u16string told = prompts_.Messages().front();
  EXPECT_NE(told.find(u"1번째 줄이 CR 없이 LF로만 끝나서"), std::u16string::npos);
  EXPECT_NE(told.find(U16(Path("other.note.bak"))), std::u16string::npos);
  EXPECT_EQ(Rows().size(), 1);
  prompts_.Forget();

  Type("x", "", "y");
  Press(CMenuDlg::kNewWord);
  EXPECT_EQ(prompts_.Messages(),
            std::vector<std::u16string>{u"저장하기 전에 원래 파일을 '" +
                                        U16(Path("other.note.bak")) + u"'에 보관했습니다."});
  EXPECT_EQ(Bytes("other.note.bak"), original);
  EXPECT_EQ(Rows().size(), 2);
  prompts_.Forget();

  Type("z");
  Press(CMenuDlg::kNewWord);
  EXPECT_TRUE(prompts_.Events().empty());
  EXPECT_EQ(Bytes("other.note.bak"), original);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"other.note", "other.note.bak"}));
}

// Note Save onto a FIFO, or a link to one, is refused with what it is; the FIFO stays.
TEST_F(EditorTest, NoteSaveOntoAFifoIsRefusedAndTheFifoStays) {
  ASSERT_EQ(mkfifo(QFile::encodeName(Path("pipe.note")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(Path("pipe.note"), Path("link.note")));
  Put("book.note", NoteBytes(u"w;y;m;1\n"));
  StartWith(Path("book.note"));
  prompts_.Forget();
  for (const char* name : {"pipe.note", "link.note"}) {
    prompts_.ScriptSave(U16(Path(name)));
    Press(CMenuDlg::kNoteSave);
    ASSERT_EQ(prompts_.Kinds(), (std::vector{Kind::SaveDialog, Kind::FileError})) << name;
    const auto report = prompts_.OfKind(Kind::FileError).front();
    EXPECT_EQ(report.fileError.problem, FileProblem::NotAFile) << name;
    EXPECT_NE(report.text.find(u"보통 파일이 아닙니다(장치, FIFO 또는 소켓)"),
              std::u16string::npos);
    EXPECT_EQ(View().NotePath(), Path("book.note")) << name;
    prompts_.Forget();
  }
  struct stat info {};
  ASSERT_EQ(lstat(QFile::encodeName(Path("pipe.note")).constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// A misread book saved through a link to itself is the same file: its original is kept first.
TEST_F(EditorTest, AMisreadBookSavedThroughALinkToItselfIsKeptFirst) {
  const std::string original = NoteBytes(u"a;b;c;1\nd;e;f;2\n");
  Put("other.note", original);
  ASSERT_TRUE(QFile::link(Path("other.note"), Path("link.note")));
  StartWith(Path("other.note"));
  prompts_.Forget();
  prompts_.ScriptSave(U16(Path("link.note")));
  Press(CMenuDlg::kNoteSave);
  EXPECT_NE(prompts_.Messages().front().find(U16(Path("other.note.bak"))), std::u16string::npos);
  EXPECT_EQ(Bytes("other.note.bak"), original);
}

// A FIFO named on the command line or picked in the open dialog is refused at once: opening
// it for reading would wait for a writer with the editor's windows frozen on screen.
TEST_F(EditorTest, AFifoIsRefusedWithoutWaitingForIt) {
  ASSERT_EQ(mkfifo(QFile::encodeName(Path("pipe.note")).constData(), 0600), 0);
  StartWith(Path("pipe.note"));
  prompts_.ScriptOpen(U16(Path("pipe.note")));
  Press(CMenuDlg::kNoteLoad);
  ASSERT_EQ(prompts_.Kinds(), (std::vector{Kind::FileError, Kind::OpenDialog, Kind::FileError}));
  for (const auto& report : prompts_.OfKind(Kind::FileError)) {
    EXPECT_EQ(report.fileError.problem, FileProblem::NotAFile);
    EXPECT_NE(report.text.find(u"보통 파일이 아닙니다"), std::u16string::npos);
  }
  EXPECT_TRUE(Rows().isEmpty());
}

class RecentFileTest : public EditorTest {
 protected:
  QStringList MenuEntries() const {
    QStringList entries;
    for (int id = command::kRecentFileFirst; id < command::kRecentFileFirst + 4; ++id) {
      for (QAction* action : Frame().findChildren<QAction*>()) {
        if (action->data().toInt() == id && action->isVisible() && action->isEnabled()) {
          entries << action->text();
        }
      }
    }
    return entries;
  }

  void ChooseRecent(int index) {
    for (QAction* action : Frame().findChildren<QAction*>()) {
      if (action->data().toInt() == command::kRecentFileFirst + index) {
        action->trigger();
      }
    }
  }

  QStringList Profile() const {
    QSettings profile(QSettings::NativeFormat, QSettings::UserScope, "Wordkit", "Wordkeep");
    profile.beginGroup("Recent File List");
    QStringList values;
    for (const QString& key : profile.childKeys()) {
      values << key + "=" + profile.value(key).toString();
    }
    return values;
  }
};

// Every book in use enters the list, newest first and four at most: named on the command line
// (as a file manager's "Open with" and xdg-open hand it over), chosen in the open dialog, saved
// through the save dialog by Note Save or by the first change of a book without a file.
TEST_F(RecentFileTest, BooksLoadedSavedOrOpenedFromTheCommandLineAreListed) {
  Put("one.note", kExample);
  Put("two.note", NoteBytes(u"x;;;3\n"));
  StartWith(Path("one.note"));
  EXPECT_EQ(MenuEntries(), QStringList{"&1 " + Path("one.note")});
  prompts_.ScriptOpen(U16(Path("two.note")));
  Press(CMenuDlg::kNoteLoad);
  prompts_.ScriptSave(U16(Path("three.note")));
  Press(CMenuDlg::kNoteSave);
  EXPECT_EQ(MenuEntries(), (QStringList{"&1 " + Path("three.note"), "&2 " + Path("two.note"),
                                        "&3 " + Path("one.note")}));
  EXPECT_EQ(Profile(), (QStringList{"File1=" + Path("three.note"), "File2=" + Path("two.note"),
                                    "File3=" + Path("one.note")}));
  Type("z");
  Press(CMenuDlg::kNewWord);  // saved to the book in use: the list stays
  EXPECT_EQ(MenuEntries().size(), 3);
  EXPECT_EQ(MenuEntries().first(), "&1 " + Path("three.note"));

  Stop();
  prompts_.ScriptOpen(std::nullopt);  // started without a book
  Start();
  prompts_.ScriptSave(U16(Path("five.note")));
  Type("y");
  Press(CMenuDlg::kNewWord);  // asks where to save the new book
  EXPECT_EQ(MenuEntries(), (QStringList{"&1 " + Path("five.note"), "&2 " + Path("three.note"),
                                        "&3 " + Path("two.note"), "&4 " + Path("one.note")}));

  Stop();
  Put("four.note", kExample);
  StartWith(Path("four.note"));
  EXPECT_EQ(MenuEntries(), (QStringList{"&1 " + Path("four.note"), "&2 " + Path("five.note"),
                                        "&3 " + Path("three.note"), "&4 " + Path("two.note")}));

  ChooseRecent(3);  // loads like Note Load: the file becomes current
  EXPECT_EQ(Rows(), QStringList{"x||3|"});
  EXPECT_EQ(View().NotePath(), Path("two.note"));
  EXPECT_EQ(MenuEntries().first(), "&1 " + Path("two.note"));
  EXPECT_EQ(MenuEntries().size(), 4);
}

// A book named on the command line that cannot be read is no book in use.
TEST_F(RecentFileTest, AMissingBookOnTheCommandLineIsNotListed) {
  StartWith(Path("missing.note"));
  EXPECT_TRUE(MenuEntries().isEmpty());
  EXPECT_TRUE(Profile().isEmpty());
}

TEST_F(RecentFileTest, AnEntryWhoseFileIsGoneIsReportedAndDropped) {
  Put("one.note", kExample);
  prompts_.ScriptOpen(U16(Path("one.note")));
  Start();
  ASSERT_TRUE(QFile::remove(Path("one.note")));
  prompts_.Forget();
  ChooseRecent(0);
  EXPECT_EQ(prompts_.Kinds(), std::vector{Kind::FileError});
  EXPECT_TRUE(MenuEntries().isEmpty());
  EXPECT_TRUE(Profile().isEmpty());
  EXPECT_EQ(Rows().size(), 2);  // the book on screen stays
}

// A path longer than any the system takes is no recent file at all.
TEST_F(RecentFileTest, LongPathsLoseTheirMiddleAndControlCharactersShow) {
  const QString longPath = "/" + QString(4000, u'd') + "/end.note";
  {
    QSettings profile(QSettings::NativeFormat, QSettings::UserScope, "Wordkit", "Wordkeep");
    profile.setValue("Recent File List/File1", longPath);
    profile.setValue("Recent File List/File2", "/tmp/two\nlines\t&.note");
    profile.setValue("Recent File List/File3", "/" + QString(200000, u'd') + "/end.note");
  }
  Start();
  const QStringList entries = MenuEntries();
  ASSERT_EQ(entries.size(), 2);
  const QFontMetrics menu(QApplication::font("QMenu"));
  EXPECT_LE(menu.horizontalAdvance(entries[0]),
            Frame().screen()->availableGeometry().width() / 2 + menu.horizontalAdvance("&1 "));
  EXPECT_TRUE(entries[0].startsWith("&1 /ddd"));
  EXPECT_TRUE(entries[0].endsWith("/end.note"));
  EXPECT_TRUE(entries[0].contains(QChar(u'\u2026')));
  EXPECT_EQ(entries[1], QStringLiteral("&2 /tmp/two\u240Alines\u2409&&.note"));

  prompts_.Forget();
  ChooseRecent(1);  // the entry still names the file itself
  EXPECT_EQ(prompts_.Kinds(), std::vector{Kind::FileError});
  EXPECT_NE(prompts_.Messages().back().find(u"/tmp/two\nlines\t&.note"), std::u16string::npos);
}

TEST_F(RecentFileTest, AnEmptyListShowsOneGrayedEntry) {
  Start();
  QAction* placeholder = Frame().Command(command::kRecentFileFirst);
  EXPECT_EQ(placeholder->text(), "Recent File");
  EXPECT_TRUE(placeholder->isVisible());
  EXPECT_FALSE(placeholder->isEnabled());
  EXPECT_TRUE(MenuEntries().isEmpty());
}

}  // namespace
}  // namespace wordkit
