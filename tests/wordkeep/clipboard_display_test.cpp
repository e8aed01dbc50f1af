// SPDX-License-Identifier: GPL-3.0-or-later
// Copy and paste through the display's own clipboard, with xclip as the other program: what
// the editor copies is what another program reads, and a spreadsheet's copied cells paste.
#include <QFile>
#include <QItemSelectionModel>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "tests/wordkeep/editor_fixture.h"
#include "wordkeep/commands.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/report_view.h"
#include "wordkeep/word_book_model.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

using test_support::NoteBytes;

class ClipboardDisplayTest : public EditorTest {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY") ||
        QStandardPaths::findExecutable("xclip").isEmpty()) {
      GTEST_SKIP() << "needs an X display and xclip";
    }
    Put("book.note", NoteBytes(u"a;あ;에이;1\r\n猫;ねこ;고양이;2\n"));
    StartWith(Path("book.note"));
  }
  void TearDown() override {
    if (owner_.state() != QProcess::NotRunning) {
      owner_.kill();
      owner_.waitForFinished();
    }
  }

  // What another program reads from the clipboard; the editor answers it meanwhile.
  QByteArray ReadClipboard() {
    QProcess reader;
    reader.start("xclip", {"-o", "-selection", "clipboard", "-t", "UTF8_STRING"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 10000));
    return reader.readAllStandardOutput();
  }
  // Another program owns the clipboard with these bytes for as long as the test runs.
  void OfferOnClipboard(const QByteArray& bytes) {
    owner_.start("xclip", {"-quiet", "-i", "-selection", "clipboard", "-t", "UTF8_STRING"});
    ASSERT_TRUE(owner_.waitForStarted());
    owner_.write(bytes);
    owner_.closeWriteChannel();
    // xclip owns the selection once it has read its input; ask it until it answers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadClipboard() == bytes; }, 10000));
  }

  QProcess owner_;
};

TEST_F(ClipboardDisplayTest, CopiedRowsReachAnotherProgram) {
  View().ReportList().selectAll();
  Command(command::kEditCopy);
  EXPECT_EQ(QString::fromUtf8(ReadClipboard()), "a\tあ\t에이\t1\n猫\tねこ\t고양이\t2\n");
}

TEST_F(ClipboardDisplayTest, ASpreadsheetsCopiedCellsPasteAsWords) {
  QFile cells(QStringLiteral(WORDKEEP_TEST_DATA "/gnumeric-rows.txt"));
  ASSERT_TRUE(cells.open(QIODevice::ReadOnly));
  OfferOnClipboard(cells.readAll());
  Command(command::kEditPaste);
  EXPECT_EQ(Rows(), (QStringList{"a|あ|1|에이", "犬|いぬ|1|개, 강아지", "猫|ねこ|3|고양이",
                                 "花||1|꽃", "鳥|とり|1|새 \"bird\""}));
  EXPECT_EQ(Pane(StatusPane::Prompt), "붙여넣기: 새 단어 3개, 이미 있어서 반복수를 올린 단어 1개");
  EXPECT_EQ(Bytes("book.note"),
            NoteBytes(u"a;あ;에이;1\r\n犬;いぬ;개, 강아지;1\r\n猫;ねこ;고양이;3\r\n花;;꽃;1\r\n"
                      u"鳥;とり;새 \"bird\";1\n"));
}

}  // namespace
}  // namespace wordkit
