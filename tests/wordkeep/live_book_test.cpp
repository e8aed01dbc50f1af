// SPDX-License-Identifier: GPL-3.0-or-later
// The editor beside other programs that save the same note file.
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <optional>
#include <variant>

#include "core/note_codec.h"
#include "files/write_lock.h"
#include "seams/file_error.h"
#include "tests/support/note_bytes.h"
#include "tests/wordkeep/editor_fixture.h"
#include "ui/qt_profile_store.h"
#include "ui/qt_text.h"
#include "wordkeep/logic/note_file_session.h"
#include "wordkeep/logic/sharing_texts.h"
#include "wordkeep/logic/wordkeep_texts.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/report_view.h"
#include "wordkeep/word_book_model.h"
#include "wordkeep/wordkeep_app.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

using Kind = test_support::PromptEvent::Kind;
using test_support::NoteBytes;

std::u16string Records(int from, int to) {
  std::u16string records;
  for (int n = from; n < to; ++n) {
    const std::string word = "w" + std::to_string(1000 + n);
    records += std::u16string(word.begin(), word.end()) + u";;;1\r\n";
  }
  return records;
}

class EditorLiveBookTest : public EditorTest {
 protected:
  void SetUp() override {
    Put("book.note", NoteBytes(Records(0, 200) + u"zz;;;1\n"));
    StartWith(Path("book.note"));
  }
  // Another program's save: a new file renamed over the old one.
  void OtherProgramSaves(const std::u16string& records) {
    const std::string bytes = NoteBytes(records);
    QSaveFile file(Path("book.note"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    ASSERT_TRUE(file.commit());
  }
  int Count() const { return View().Model().rowCount(); }
  QString SelectedWord() const {
    const QModelIndexList rows = View().ReportList().selectionModel()->selectedRows();
    return rows.isEmpty() ? QString()
                          : View().Model().index(rows.last().row(), 0).data().toString();
  }
};

TEST_F(EditorLiveBookTest, TheIdleEditorTakesInTheFileKeepingSelectionScrollAndFields) {
  ReportView& list = View().ReportList();
  list.selectionModel()->setCurrentIndex(
      View().Model().index(150, 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list.scrollTo(View().Model().index(150, 0), QAbstractItemView::PositionAtTop);
  const int scrolled = list.verticalScrollBar()->value();
  Type("typed", "요미", "half done");

  OtherProgramSaves(u"a;;;1\r\n" + Records(0, 200) + u"zz;;;1\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Count() == 202; }, 3000));
  EXPECT_EQ(Rows().front(), "a||1|");
  EXPECT_EQ(SelectedWord(), "w1150");
  EXPECT_EQ(list.verticalScrollBar()->value(), scrolled);
  EXPECT_EQ(Fields(), (QStringList{"typed", "요미", "half done"}));
  EXPECT_EQ(Pane(StatusPane::Prompt), ToQString(kReloadedStatus));
  EXPECT_EQ(Pane(StatusPane::WordCount), QStringLiteral("단어장의 단어수 : 202단어"));
  EXPECT_TRUE(prompts_.Events().empty());
}

TEST_F(EditorLiveBookTest, ANewWordIsSavedWithTheWordsAnotherProgramSaved) {
  // Saved by the other program just before the press: the list had no time to follow.
  OtherProgramSaves(u"a;;;1\r\n" + Records(0, 200) + u"zz;;;1\n");
  Type("b");
  Press(CMenuDlg::kNewWord);
  EXPECT_EQ(Bytes("book.note"), NoteBytes(u"a;;;1\r\nb;;;1\r\n" + Records(0, 200) + u"zz;;;1\n"));
  EXPECT_EQ(Count(), 203);
  EXPECT_EQ(Pane(StatusPane::Prompt), ToQString(kMergedStatus));
}

// Another writer holds the lock for a while: the editor's window goes on answering, the keys
// typed meanwhile land in the fields as typed, and a command that would change the book waits
// its turn with a word in the status bar.
TEST_F(EditorLiveBookTest, WhileASaveWaitsForTheLockTheWindowAnswersAndKeepsTheKeysTyped) {
  const std::string book = QFile::encodeName(Path("book.note")).toStdString();
  std::optional<std::variant<WriteLock, WriteLockFailure>> held(TryLockForWriting(book));
  ASSERT_TRUE(std::holds_alternative<WriteLock>(*held));
  ASSERT_TRUE(std::get<WriteLock>(*held).HoldsFile());
  const std::string before = Bytes("book.note");
  bool answered = false;
  QTimer::singleShot(0, &Dialog(), [&] {
    answered = true;
    QTest::keyClicks(&Field(CMenuDlg::kWordField), QStringLiteral("next"));
    Press(CMenuDlg::kNewWord);  // pressed again before the first save is done
    EXPECT_EQ(Pane(StatusPane::Prompt), ToQString(kStillSavingStatus));
    EXPECT_EQ(Bytes("book.note"), before);
    held.reset();  // the other writer is done
  });
  Type("b");
  Press(CMenuDlg::kNewWord);
  EXPECT_TRUE(answered);
  EXPECT_EQ(Bytes("book.note"), NoteBytes(u"b;;;1\r\n" + Records(0, 200) + u"zz;;;1\n"));
  EXPECT_EQ(Fields(), (QStringList{"next", "", ""}));
  for (const std::u16string& message : prompts_.Messages()) {
    EXPECT_NE(message, LockBusyMessage(ToU16(Path("book.note"))));
  }
}

TEST_F(EditorLiveBookTest, TheListFollowsTheBookAfterItsFolderIsMovedAwayAndMadeAnew) {
  QDir root(dir_.path());
  ASSERT_TRUE(root.mkdir(QStringLiteral("books")));
  Put("books/book.note", NoteBytes(Records(0, 3)));
  StartWith(Path("books/book.note"));
  ASSERT_EQ(Count(), 3);
  ASSERT_TRUE(root.rename(QStringLiteral("books"), QStringLiteral("books.old")));
  ASSERT_TRUE(root.mkdir(QStringLiteral("books")));
  Put("books/book.note", NoteBytes(Records(0, 5)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Count() == 5; }, 10000));
}

// Another program copies a version over the book in place (as cp does) while a change is
// saved: a book caught cut short is read again once it is quiet, and never merged into while it
// stays so; the change then stays in the open book, and the user is told why.
TEST_F(EditorLiveBookTest, AChangeIsNeverMergedIntoABookAnotherProgramIsWritingJustNow) {
  const std::u16string copied = u"a;;;1\r\n" + Records(0, 200) + u"zz;;;1\r\n";
  const auto inPlace = [this](const std::string& bytes) {
    QFile file(Path("book.note"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  };
  struct Case {
    const char* name;
    std::string caught;        // what the save finds
    std::string whileWaiting;  // what the copy has written by the end, if it goes on
  };
  const std::string whole = NoteBytes(copied);
  const Case cases[] = {
      {"cut inside a record, and left so", whole.substr(0, whole.size() / 2 + 1), ""},
      {"cut after a record's return", whole.substr(0, whole.size() - 2), ""},
      {"emptied, the copy just begun", "", ""},
      {"cut, then finished while the save waits", whole.substr(0, whole.size() / 2 + 5), whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("book.note", NoteBytes(Records(0, 200)));
    StartWith(Path("book.note"));
    prompts_.Forget();
    inPlace(c.caught);
    if (!c.whileWaiting.empty()) {
      QTimer::singleShot(0, &Dialog(), [&] { inPlace(c.whileWaiting); });
    }
    Type("b");
    Press(CMenuDlg::kNewWord);
    const std::u16string refused = AutoSaveFailureMessage(
        FileError{FileProblem::BeingWritten, ToU16(Path("book.note")), {}, 0});
    if (c.whileWaiting.empty()) {
      EXPECT_EQ(prompts_.Messages(), std::vector<std::u16string>{refused});
      EXPECT_EQ(Bytes("book.note"), c.caught);
      EXPECT_EQ(Count(), 201);  // the change stays in the open book
      // The copy done, the next change saves both.
      prompts_.Forget();
      inPlace(whole);
      Type("c");
      Press(CMenuDlg::kNewWord);
    }
    EXPECT_EQ(Bytes("book.note"),
              NoteBytes(u"a;;;1\r\nb;;;1\r\n" +
                        std::u16string(c.whileWaiting.empty() ? u"c;;;1\r\n" : u"") +
                        Records(0, 200) + u"zz;;;1\n"));
    EXPECT_TRUE(prompts_.Messages().empty());
  }
}

TEST_F(EditorLiveBookTest, AfterASaveThatFoundTheLockHeldTheEditorAsksBeforeTakingTheFile) {
  {
    auto held = LockForWriting(QFile::encodeName(Path("book.note")).toStdString());
    ASSERT_TRUE(std::holds_alternative<WriteLock>(held));
    Type("b");
    Press(CMenuDlg::kNewWord);
  }
  EXPECT_EQ(prompts_.Messages(),
            std::vector<std::u16string>{LockBusyMessage(ToU16(Path("book.note")))});
  EXPECT_EQ(Count(), 202);  // the change stays in the open book

  prompts_.Forget();
  prompts_.ScriptYesNo(true);  // merge
  OtherProgramSaves(u"a;;;1\r\n" + Records(0, 200) + u"zz;;;1\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts_.Events().empty(); }, 3000));
  ASSERT_EQ(prompts_.Kinds(), std::vector{Kind::YesNo});
  EXPECT_EQ(prompts_.Events().front().text, UnsavedChangesQuestion(ToU16(Path("book.note"))));
  EXPECT_EQ(Bytes("book.note"), NoteBytes(u"a;;;1\r\nb;;;1\r\n" + Records(0, 200) + u"zz;;;1\n"));
  EXPECT_EQ(Count(), 203);
}

TEST_F(EditorLiveBookTest, AFileThatWentAwayIsNotMadeAgainUnasked) {
  ASSERT_TRUE(QFile::rename(Path("book.note"), Path("moved.note")));
  prompts_.ScriptSave(std::nullopt);
  Type("b");
  Press(CMenuDlg::kNewWord);
  EXPECT_EQ(prompts_.Kinds(), (std::vector{Kind::Message, Kind::SaveDialog}));
  EXPECT_EQ(prompts_.Messages().front(), FileGoneMessage(ToU16(Path("book.note"))));
  EXPECT_EQ(Bytes("book.note"), "(none)");
}

}  // namespace
}  // namespace wordkit

namespace wordkit {
namespace {

// A second editor on the same book, started as the first one.
class SecondEditor {
 public:
  explicit SecondEditor(const QString& book)
      : profile_(QStringLiteral("Wordkeep")),
        app_(QStringList{"wordkeep", book}, prompts_, files_, profile_, NoBookVersions()) {
    EXPECT_TRUE(app_.InitInstance());
  }
  void Add(const QString& word) {
    CMenuDlg& dialog = *app_.View().MenuDlg();
    dialog.findChild<QLineEdit*>(CMenuDlg::ObjectName(CMenuDlg::kWordField))->setText(word);
    dialog.findChild<QPushButton*>(CMenuDlg::ObjectName(CMenuDlg::kNewWord))->click();
  }
  QStringList Words() const {
    QStringList words;
    const WordBookModel& model = app_.View().Model();
    for (int row = 0; row < model.rowCount(); ++row) {
      words << model.index(row, 0).data().toString();
    }
    return words;
  }
  const test_support::ScriptedPrompts& Prompts() const { return prompts_; }

 private:
  test_support::ScriptedPrompts prompts_;
  QtNoteFileAccess files_;
  QtProfileStore profile_;
  CWordkeepApp app_;
};

// Two editors and the command line take turns on one book: every word of the three is kept,
// and both lists come to show them all.
TEST_F(EditorLiveBookTest, TwoEditorsAndTheCommandLineKeepEachOthersWords) {
  Put("book.note", NoteBytes(u"a;;;1\n"));
  StartWith(Path("book.note"));
  SecondEditor second(Path("book.note"));
  const auto wordnote = [&](const QString& word) {
    // The command line's way to add a word: the book out as text, a line more, and back in.
    QProcess run;
    run.start(QStringLiteral(WORDNOTE_PROGRAM), {"export", Path("book.note")});
    ASSERT_TRUE(run.waitForFinished(10000));
    QFile text(Path("words.tsv"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(run.readAllStandardOutput() + word.toUtf8() + "\t\t\t1\n");
    text.close();
    run.start(QStringLiteral(WORDNOTE_PROGRAM),
              {"import", Path("words.tsv"), "-o", Path("book.note"), "--force"});
    ASSERT_TRUE(run.waitForFinished(10000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  };
  const auto firstAdds = [&](const QString& word) {
    Type(word);
    Press(CMenuDlg::kNewWord);
  };

  firstAdds("b");
  second.Add("c");
  wordnote("d");
  firstAdds("e");
  second.Add("f");
  wordnote("g");

  const QStringList all{"a", "b", "c", "d", "e", "f", "g"};
  WordBook saved;
  DecodeNoteFile(Bytes("book.note"), saved);
  QStringList onDisk;
  for (const WordEntryView entry : saved) {
    onDisk << ToQString(entry.word);
  }
  EXPECT_EQ(onDisk, all);
  const auto firstWords = [&] {
    QStringList words;
    for (const QString& row : Rows()) {
      words << row.section('|', 0, 0);
    }
    return words;
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return firstWords() == all && second.Words() == all; }, 5000))
      << firstWords().join(',').toStdString() << " / " << second.Words().join(',').toStdString();
  EXPECT_TRUE(prompts_.Events().empty());
  EXPECT_TRUE(second.Prompts().Events().empty());
}

}  // namespace
}  // namespace wordkit
