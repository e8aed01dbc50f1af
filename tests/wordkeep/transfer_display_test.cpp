// SPDX-License-Identifier: GPL-3.0-or-later
// Import and export through the editor's window on the test display, against what wordnote
// writes for the same files; and files dropped on its windows.
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include "tests/wordkeep/editor_fixture.h"
#include "wordkeep/commands.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

using Kind = test_support::PromptEvent::Kind;
using test_support::NoteBytes;

class TransferTest : public EditorTest {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
      GTEST_SKIP() << "needs an X display";
    }
    QFile sample(QStringLiteral(SAMPLE_BOOK));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    Put("book.note", sample.readAll().toStdString());
    StartWith(Path("book.note"));
  }

  // What wordnote writes with these arguments and -o into the file.
  std::string Wordnote(const QStringList& arguments, const QString& output) {
    QProcess wordnote;
    wordnote.start(QStringLiteral(WORDNOTE_PROGRAM), QStringList(arguments)
                                                         << "-o" << Path(output));
    EXPECT_TRUE(wordnote.waitForFinished(30000));
    EXPECT_EQ(wordnote.exitCode(), 0) << wordnote.readAllStandardError().toStdString();
    return Bytes(output);
  }

  static std::u16string U16(const QString& text) { return text.toStdU16String(); }

  void Drop(QWidget& target, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = target.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    ASSERT_TRUE(drop.isAccepted());
  }
};

TEST_F(TransferTest, EveryExportIsWhatWordnoteWrites) {
  const struct {
    std::size_t filter;
    const char* to;
    const char* name;
  } kinds[] = {{0, "tsv", "out.tsv"},
               {1, "csv", "out.csv"},
               {2, "anki", "out.txt"},
               {3, "kwordquiz", "quiz.csv"},
               {4, "kvtml", "out.kvtml"}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.to);
    prompts_.ScriptKind(kind.filter);
    prompts_.ScriptSave(U16(Path(kind.name)));
    Command(command::kFileExport);
    const std::string written = Bytes(kind.name);
    EXPECT_EQ(written, Wordnote({"export", Path("book.note"), "--to", kind.to, "--force"},
                                QString("wordnote-") + kind.name));
    EXPECT_GT(written.size(), 100u);
  }
  // A name without an extension gets the kind's.
  prompts_.ScriptKind(4);
  prompts_.ScriptSave(U16(Path("plain")));
  Command(command::kFileExport);
  EXPECT_NE(Bytes("plain.kvtml"), "(none)");
  EXPECT_EQ(Pane(StatusPane::Prompt).left(6), "내보내기: ");
}

TEST_F(TransferTest, EveryImportOpenedAsANewBookIsWhatWordnoteReads) {
  for (const char* file : {"words.tsv", "words.csv", "two-columns.tsv", "anki-notes.txt",
                           "kwordquiz.csv", "parley.kvtml", "words-utf16le.txt"}) {
    SCOPED_TRACE(file);
    const QString source = QStringLiteral(WORDNOTE_TEST_DATA "/") + file;
    prompts_.ScriptOpen(U16(source));
    prompts_.ScriptYesNo(false);  // a new book
    prompts_.ScriptSave(U16(Path(QString(file) + ".note")));
    Command(command::kFileImport);
    EXPECT_EQ(Bytes(QString(file) + ".note"),
              Wordnote({"import", source, "--force"}, QString(file) + ".wordnote.note"));
    EXPECT_EQ(View().NotePath(), Path(QString(file) + ".note"));
  }
  // Each is a step: undone, the book before it is open again.
  Command(command::kEditUndo);
  EXPECT_EQ(View().NotePath(), Path("parley.kvtml.note"));
}

TEST_F(TransferTest, AnImportAddedToTheBookIsOneStepAndARefusalNamesItsLine) {
  const QStringList before = Rows();
  prompts_.ScriptOpen(U16(QStringLiteral(WORDNOTE_TEST_DATA "/words.csv")));
  prompts_.ScriptYesNo(true);  // into the open book
  Command(command::kFileImport);
  EXPECT_GT(Rows().size(), before.size());
  EXPECT_TRUE(Pane(StatusPane::Prompt).startsWith("가져오기: 새 단어 "));
  EXPECT_EQ(Frame().Command(command::kEditUndo)->text(), "실행 취소: words.csv 가져오기\tCtrl+Z");
  Command(command::kEditUndo);
  EXPECT_EQ(Rows(), before);

  prompts_.Forget();
  const QString bad = QStringLiteral(WORDNOTE_TEST_DATA "/semicolon-in-field.tsv");
  prompts_.ScriptOpen(U16(bad));
  Command(command::kFileImport);
  ASSERT_EQ(prompts_.Messages().size(), 1u);
  const QString message = QString::fromStdU16String(prompts_.Messages()[0]);
  EXPECT_TRUE(message.startsWith("'" + bad + "' 파일의 ")) << message.toStdString();
  EXPECT_TRUE(message.contains("번째 줄을 읽을 수 없어서 아무것도 가져오지 않았습니다."));
  EXPECT_EQ(Rows(), before);
}

TEST_F(TransferTest, ADroppedNoteFileOpensAndAnotherFileIsImportedAfterAsking) {
  Put("other.note", NoteBytes(u"x;;;1\n"));
  Drop(Field(CMenuDlg::kWordField), Path("other.note"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return View().NotePath() == Path("other.note"); }));
  EXPECT_EQ(Rows(), QStringList{"x||1|"});
  EXPECT_EQ(Field(CMenuDlg::kWordField).text(), "");  // the file's name is not typed in

  prompts_.ScriptYesNo(true);  // import it
  prompts_.ScriptYesNo(true);  // into the open book
  Drop(Frame(), QStringLiteral(WORDNOTE_TEST_DATA "/two-columns.tsv"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Rows().size() > 1; }));
  EXPECT_EQ(prompts_.Kinds(), (std::vector{Kind::YesNo, Kind::YesNo}));
  EXPECT_EQ(
      prompts_.Events()[0].text,
      u"'two-columns.tsv' 파일은 단어장 파일(.note)이 아닙니다. 이 파일의 단어를 가져올까요?");
}

}  // namespace
}  // namespace wordkit
