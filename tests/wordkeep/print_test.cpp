// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the list to PDF, read back with pdftotext as a reader of the file would.
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include "tests/wordkeep/editor_fixture.h"
#include "wordkeep/list_printer.h"
#include "wordkeep/word_book_model.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

using test_support::NoteBytes;

// Prints the book held by the editor's view to a PDF in the test's directory, then checks the text
// extracted from it. Each test puts a note file in place and starts the editor on it before
// printing, because Print takes its rows from the view's model. Print's result serves as the page
// count, and Text reads back the whole PDF or a single page, which lets a test tell on which page
// a row landed.
class PrintTest : public EditorTest {
 protected:
  // Skipping here keeps the test body from running, so Text can rely on the tool being installed.
  void SetUp() override {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
      GTEST_SKIP() << "needs pdftotext (poppler-utils)";
    }
  }
  int Print(const QString& pdf, BlankColumn blank) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path(pdf));
    return PrintRows(printer, View().Model(), "notebook", blank);
  }
  // The text of the PDF's pages, or of one page.
  QString Text(const QString& pdf, int page = 0) {
    QStringList arguments;
    // Page 0 passes no range, so the whole document is read; page 3 gives "-f 3 -l 3", that page
    // alone.
    if (page > 0) {
      arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    }
    QProcess reader;
    reader.start("pdftotext", arguments << Path(pdf) << "-");
    // False on a timeout and also when the process never started; the test is marked failed but
    // goes on with whatever output there is.
    EXPECT_TRUE(reader.waitForFinished(30000));
    // Qt's PDF writer names a glyph that the CJK font shares between a kanji and a Kangxi
    // radical by the radical (日 is read back as U+2F47); the compatibility form is the kanji.
    return QString::fromUtf8(reader.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC);
  }
};

TEST_F(PrintTest, TheSampleBookPrintsItsWordsReadingsAndMeaningsOrLeavesOneBlank) {
  QFile sample(QStringLiteral(SAMPLE_BOOK));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  Put("notebook.note", sample.readAll().toStdString());
  StartWith(Path("notebook.note"));
  ASSERT_GT(View().Model().rowCount(), 10);

  EXPECT_EQ(Print("all.pdf", BlankColumn::None), 2);
  const QString all = Text("all.pdf");
  EXPECT_TRUE(all.startsWith("notebook")) << all.left(80).toStdString();
  for (const char* heading : {"단어", "요미가나", "뜻"}) {
    EXPECT_TRUE(all.contains(QString::fromUtf8(heading)));
  }
  for (int row = 0; row < View().Model().rowCount(); ++row) {
    const WordEntryView entry = View().Model().EntryAt(row);
    for (std::u16string_view field : {entry.word, entry.yomigana}) {
      EXPECT_TRUE(all.contains(QString::fromStdU16String(std::u16string(field))))
          << QString::fromStdU16String(std::u16string(field)).toStdString();
    }
    // A meaning's first word (a long one wraps).
    const QString meaning = QString::fromStdU16String(std::u16string(entry.meaning));
    EXPECT_TRUE(all.contains(meaning.section(' ', 0, 0))) << meaning.toStdString();
  }

  Print("test.pdf", BlankColumn::Meaning);
  const QString test = Text("test.pdf");
  const QString firstMeaning =
      QString::fromStdU16String(std::u16string(View().Model().EntryAt(0).meaning));
  EXPECT_FALSE(test.contains(firstMeaning.section(' ', 0, 0)));
  EXPECT_TRUE(
      test.contains(QString::fromStdU16String(std::u16string(View().Model().EntryAt(0).word))));
}

TEST_F(PrintTest, ARowIsNeverSplitAcrossPages) {
  std::u16string records;
  for (int i = 0; i < 120; ++i) {
    // Numbers run from 100 to 219, all three digits, so none is a prefix of another: with 1 and
    // 10, a search for row 1 would also match row 10.
    const std::u16string n = QString::number(i + 100).toStdU16String();
    // The meaning starts with 처음 and ends with 끝, each followed by the row's number, so the two
    // mark the first and last lines of a wrapped cell.
    records += u"単語" + n + u";たんご;처음" + n +
               u" 아주 긴 뜻이 여러 줄에 걸쳐 이어지고 또 이어져서 칸 안에서 줄이 바뀌는 뜻 끝" +
               n + u";1\r\n";
  }
  Put("long.note", NoteBytes(records));
  StartWith(Path("long.note"));
  const int pages = Print("long.pdf", BlankColumn::None);
  ASSERT_GT(pages, 2);
  int rowsSeen = 0;
  for (int page = 1; page <= pages; ++page) {
    const QString text = Text("long.pdf", page);
    for (int i = 100; i < 220; ++i) {
      const QString n = QString::number(i);
      const bool word = text.contains("単語" + n);
      // The word and both markers must be on this page together or all be absent; a row cut by a
      // page break would leave them on different pages.
      EXPECT_EQ(word, text.contains("처음" + n)) << "row " << i << " page " << page;
      EXPECT_EQ(word, text.contains("끝" + n)) << "row " << i << " page " << page;
      rowsSeen += word ? 1 : 0;
    }
  }
  // The comparisons above also hold for a row found on no page, so the total catches rows lost or
  // printed on two pages.
  EXPECT_EQ(rowsSeen, 120);
}

}  // namespace
}  // namespace wordkit
