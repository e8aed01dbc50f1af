// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QHeaderView>
#include <QListView>
#include <QTest>

#include "tests/wordkeep/editor_fixture.h"
#include "wordkeep/commands.h"
#include "wordkeep/menu_dlg.h"
#include "wordkeep/report_view.h"
#include "wordkeep/word_book_model.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

using test_support::NoteBytes;

class ListViewTest : public EditorTest {
 protected:
  void SetUp() override {
    Put("book.note", NoteBytes(u"a;あ;에이;1\r\nb;び;비;2\r\nc;し;씨;3\n"));
    StartWith(Path("book.note"));
  }

  void Click(QAbstractItemView& list, int row, Qt::KeyboardModifiers keys = {}) {
    const QRect cell = list.visualRect(View().Model().index(row, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, keys, cell.center());
  }

  int SelectedRowCount() const {
    return static_cast<int>(View().ReportList().selectionModel()->selectedRows().size());
  }
};

TEST_F(ListViewTest, ReportViewShowsFourColumnsWithHeadingsAndWidths) {
  ReportView& list = View().ReportList();
  EXPECT_EQ(&View().ActiveList(), &list);
  const QStringList headings{"단어", "요미가나", "반복수", "뜻"};
  const int widths[] = {70, 100, 50, 500};
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(list.model()->headerData(column, Qt::Horizontal).toString(), headings[column]);
    EXPECT_EQ(list.horizontalHeader()->sectionSize(column), widths[column]);
  }
  EXPECT_EQ(Rows(), (QStringList{"a|あ|1|에이", "b|び|2|비", "c|し|3|씨"}));
  EXPECT_TRUE(list.showGrid());
  EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
  // No row headings: the first cell starts at the list's left edge, under the headings.
  EXPECT_EQ(list.visualRect(View().Model().index(0, 0)).topLeft(), QPoint(0, 0));
  EXPECT_EQ(list.viewport()->mapTo(&list, QPoint(0, 0)).y(),
            list.horizontalHeader()->geometry().bottom() + 1);
}

TEST_F(ListViewTest, OnlyWordViewShowsTheWordsAndReportViewTheColumnsAgain) {
  Command(command::kViewOnlyWord);
  QListView& icons = View().IconList();
  EXPECT_EQ(&View().ActiveList(), &icons);
  EXPECT_TRUE(icons.isVisible());
  EXPECT_FALSE(View().ReportList().isVisible());
  EXPECT_EQ(icons.viewMode(), QListView::IconMode);
  QStringList shown;
  for (int row = 0; row < icons.model()->rowCount(); ++row) {
    shown << icons.model()->index(row, icons.modelColumn()).data().toString();
  }
  EXPECT_EQ(shown, (QStringList{"a", "b", "c"}));

  Command(command::kViewReport);
  EXPECT_TRUE(View().ReportList().isVisible());
  EXPECT_FALSE(icons.isVisible());
  EXPECT_EQ(View().ReportList().horizontalHeader()->sectionSize(3), 500);
}

TEST_F(EditorTest, OnlyWordViewShowsLongerWordsWhole) {
  Put("book.note",
      NoteBytes(u"犬;いぬ;개;1\r\nありがとう;;고맙습니다;1\r\n食べる;たべる;먹다;1\n"));
  StartWith(Path("book.note"));
  Command(command::kViewOnlyWord);
  QListView& icons = View().IconList();
  QCoreApplication::processEvents();
  for (int row = 0; row < icons.model()->rowCount(); ++row) {
    const QModelIndex index = icons.model()->index(row, icons.modelColumn());
    const QString word = index.data().toString();
    EXPECT_GE(icons.visualRect(index).width(), icons.fontMetrics().horizontalAdvance(word))
        << word.toStdString();
  }
}

TEST_F(ListViewTest, ClickingARowFillsTheEntryFieldsInEitherView) {
  Click(View().ReportList(), 0);
  EXPECT_EQ(Fields(), (QStringList{"a", "あ", "에이"}));
  EXPECT_EQ(Pane(StatusPane::SelectedWord), QStringLiteral("지금 선택한 단어는 0번째 단어"));

  Command(command::kViewOnlyWord);
  Click(View().IconList(), 2);
  EXPECT_EQ(Fields(), (QStringList{"c", "し", "씨"}));
  EXPECT_EQ(Pane(StatusPane::SelectedWord), QStringLiteral("지금 선택한 단어는 2번째 단어"));
}

TEST_F(ListViewTest, ClearingTheSelectionLeavesTheFieldsAndThePane) {
  ReportView& list = View().ReportList();
  Click(list, 1);
  Type("typed", "", "");
  const QPoint below = list.visualRect(View().Model().index(2, 0)).bottomLeft() + QPoint(5, 40);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, below);
  EXPECT_EQ(SelectedRowCount(), 0);
  EXPECT_EQ(Fields(), (QStringList{"typed", "", ""}));
  EXPECT_EQ(Pane(StatusPane::SelectedWord), QStringLiteral("지금 선택한 단어는 1번째 단어"));
}

// Ctrl+Up and Ctrl+Down move the focus mark without selecting; the focused row fills the
// fields and pane 0 all the same.
TEST_F(ListViewTest, MovingTheFocusMarkFillsTheEntryFields) {
  ReportView& list = View().ReportList();
  Click(list, 0);
  QTest::keyClick(&list, Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(&list, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(SelectedRowCount(), 1);
  EXPECT_EQ(Fields(), (QStringList{"c", "し", "씨"}));
  EXPECT_EQ(Pane(StatusPane::SelectedWord), QStringLiteral("지금 선택한 단어는 2번째 단어"));
  QTest::keyClick(&list, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Fields(), (QStringList{"b", "び", "비"}));
  EXPECT_EQ(Pane(StatusPane::SelectedWord), QStringLiteral("지금 선택한 단어는 1번째 단어"));
}

TEST_F(ListViewTest, SeveralRowsCanBeSelected) {
  Click(View().ReportList(), 0);
  Click(View().ReportList(), 2, Qt::ControlModifier);
  EXPECT_EQ(SelectedRowCount(), 2);
  EXPECT_EQ(Fields(), (QStringList{"c", "し", "씨"}));  // the row selected last
}

}  // namespace
}  // namespace wordkit
