// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar's filter field over the list.
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTest>

#include "tests/wordkeep/editor_fixture.h"
#include "wordkeep/commands.h"
#include "wordkeep/filter_field.h"
#include "wordkeep/main_frame.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/report_view.h"
#include "wordkeep/word_book_model.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

using test_support::NoteBytes;

// Checks that the filter text decides which words the list shows, while the book behind it stays
// whole. SetUp opens four words, in the order a, はな, 犬, 花, and makes the window active so that
// shortcuts and focus work. The cases set the filter by keys or directly, then compare the visible
// words with status texts that speak of the whole book.
class FilterTest : public EditorTest {
 protected:
  void SetUp() override {
    Put("book.note",
        NoteBytes(u"a;あ;에이;1\r\nはな;はな;꽃;1\r\n犬;いぬ;개;1\r\n花;はな;꽃 한 송이;2\n"));
    StartWith(Path("book.note"));
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  }
  // Hides the base class's Field(id) in these tests; the entry dialog is still reached through
  // Type() and Fields().
  FilterField& Field() const { return Frame().Filter(); }
  // Each letter as a key press carrying it, as an input method's commit arrives.
  void TypeIntoField(const QString& text) {
    for (const QChar letter : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
      // sendEvent delivers at once and does not take ownership, so an event on the stack will do.
      QApplication::sendEvent(&Field(), &press);
    }
  }
  QStringList Words() const {
    QStringList words;
    for (const QString& row : Rows()) {
      words << row.section('|', 0, 0);
    }
    return words;
  }
};

TEST_F(FilterTest, WhatIsTypedNarrowsTheListAndEscShowsEveryWordAgain) {
  QTest::keyClick(&Frame(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(Field().hasFocus());
  // The Hangul 하 finds both words by their kana はな, though neither contains it as written.
  TypeIntoField("하");
  EXPECT_EQ(Words(), (QStringList{"はな", "花"}));
  TypeIntoField("나");
  EXPECT_EQ(Words(), (QStringList{"はな", "花"}));
  EXPECT_EQ(Pane(StatusPane::Prompt), "찾기: 2단어가 보입니다");
  // The text is now "하나 " with its space, which counts as part of the search, so nothing matches.
  TypeIntoField(" ");
  EXPECT_EQ(Words(), QStringList{});
  // はな means just 꽃, so only 花, with 꽃 한 송이, contains the longer text.
  Field().setText("꽃 한");
  EXPECT_EQ(Words(), QStringList{"花"});

  // The row numbers are the book's.
  View().ReportList().selectionModel()->select(
      View().Model().index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  EXPECT_EQ(Pane(StatusPane::SelectedWord), "지금 선택한 단어는 3번째 단어");
  EXPECT_EQ(Fields(), (QStringList{"花", "はな", "꽃 한 송이"}));

  QTest::keyClick(&Field(), Qt::Key_Escape);
  EXPECT_EQ(Field().text(), "");
  EXPECT_EQ(Words(), (QStringList{"a", "はな", "犬", "花"}));
  // The selection stays with the word, not the row: 花 was row 0 of the filtered list and is row 3
  // of the full one.
  EXPECT_EQ(View().ReportList().selectionModel()->selectedRows().value(0).row(), 3);
}

TEST_F(FilterTest, ChangesWhileFilteredShowOnlyTheWordsTheTextFinds) {
  Field().setText("꽃");
  // 벚꽃 contains 꽃, so this word shows at once.
  Type("桜", "사쿠라", "벚꽃");
  Press(CMenuDlg::kNewWord);
  Type("猫", "", "고양이");
  Press(CMenuDlg::kNewWord);  // not found by the text: stored, not shown
  EXPECT_EQ(Words(), (QStringList{"はな", "桜", "花"}));
  // The pane counts hidden words too: four at the start and two added.
  EXPECT_EQ(Pane(StatusPane::WordCount), "단어장의 단어수 : 6단어");
  Type("はな", "", "코");
  Press(CMenuDlg::kModify);  // no longer found
  EXPECT_EQ(Words(), (QStringList{"桜", "花"}));
  // The filter hides a at this point, but Modify goes by the word in the field, not by the visible
  // rows.
  Type("a", "", "꽃");
  Press(CMenuDlg::kModify);  // found now
  Type("花");
  Press(CMenuDlg::kDelete);
  EXPECT_EQ(Words(), (QStringList{"a", "桜"}));
  // The undo restores 花 with its count of 2 and its full meaning, and the filter still applies.
  Command(command::kEditUndo);
  EXPECT_EQ(Words(), (QStringList{"a", "桜", "花"}));
  EXPECT_EQ(Rows().last(), "花|はな|2|꽃 한 송이");

  // Find looks in the whole book: a word the text hides empties the filter first.
  Type("犬");
  Press(CMenuDlg::kFind);
  EXPECT_EQ(Field().text(), "");
  EXPECT_EQ(Words().size(), 6);
  // With the filter empty, 犬 comes after a, はな and 桜, so it is row 3.
  EXPECT_EQ(View().ReportList().currentIndex().row(), 3);
  EXPECT_TRUE(prompts_.Events().empty());
}

}  // namespace
}  // namespace wordkit
