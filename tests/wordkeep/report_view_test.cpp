// SPDX-License-Identifier: GPL-3.0-or-later
// The report list keeps nothing per row, yet to the user it is the table it replaces: the same
// mouse and keys give the same selection, focus mark and scrolling, and the same picture, grid
// lines and headings included. Each case runs on both, side by side in one window.
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/word_book.h"
#include "wordkeep/report_header.h"
#include "wordkeep/report_list_setup.h"
#include "wordkeep/report_view.h"
#include "wordkeep/word_book_model.h"

namespace wordkit {
namespace {

constexpr int kWords = 200;
constexpr int kColumnWidths[] = {70, 100, 50, 500};

QHeaderView& Headings(QAbstractItemView& view) {
  if (auto* table = qobject_cast<QTableView*>(&view)) {
    return *table->horizontalHeader();
  }
  return *static_cast<ReportView&>(view).horizontalHeader();
}

// What the user sees of a list after a case: the selected rows, the focus mark, the scroll
// bars and the picture.
struct Seen {
  QList<int> selectedRows;
  int currentRow = -1;
  int currentColumn = -1;
  int down = 0;
  int downMaximum = 0;
  int across = 0;
  QList<int> columnWidths;
  QImage picture;
};

class ReportViewTest : public ::testing::Test {
 protected:
  ReportViewTest() : model_(book_) {
    for (int i = 0; i < kWords; ++i) {
      const std::u16string n = QString::number(1000 + i).toStdU16String();
      book_.AddWord(u"語" + n, u"ご" + n, u"뜻 " + n + u" 먹다, 마시다");
    }
    table_.setWordWrap(false);
    table_.verticalHeader()->hide();
    table_.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_.verticalHeader()->setDefaultSectionSize(report_.rowHeight());
    table_.setHorizontalHeader(new ReportHeader(&table_));
    SetUpReportList(table_);
    SetUpReportList(report_);
    auto* layout = new QHBoxLayout(&window_);
    for (QAbstractItemView* view : Views()) {
      view->setModel(&model_);
      view->setFixedSize(400, 300);
      layout->addWidget(view);
    }
    for (int column = 0; column < 4; ++column) {
      table_.horizontalHeader()->resizeSection(column, kColumnWidths[column]);
      report_.horizontalHeader()->resizeSection(column, kColumnWidths[column]);
    }
    window_.show();
    window_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    // Each list puts its focus mark on the first row when it first gains the keyboard focus.
    for (QAbstractItemView* view : Views()) {
      view->setFocus();
      EXPECT_EQ(view->currentIndex(), model_.index(0, 0));
    }
  }

  std::array<QAbstractItemView*, 2> Views() { return {&table_, &report_}; }

  Seen Run(QAbstractItemView& view, const std::function<void(QAbstractItemView&)>& steps) {
    view.setFocus();
    steps(view);
    QApplication::processEvents();
    Seen seen;
    for (const QModelIndex& index : view.selectionModel()->selectedRows()) {
      seen.selectedRows << index.row();
    }
    std::sort(seen.selectedRows.begin(), seen.selectedRows.end());
    seen.currentRow = view.currentIndex().row();
    seen.currentColumn = view.currentIndex().column();
    seen.down = view.verticalScrollBar()->value();
    seen.downMaximum = view.verticalScrollBar()->maximum();
    seen.across = view.horizontalScrollBar()->value();
    for (int column = 0; column < 4; ++column) {
      seen.columnWidths << Headings(view).sectionSize(column);
    }
    seen.picture = view.grab().toImage();
    return seen;
  }

  int RowHeight() const { return report_.rowHeight(); }

  WordBook book_;
  WordBookModel model_;
  QWidget window_;
  QTableView table_;
  ReportView report_;
};

// A point of the viewport in the given row from the top of the screen, in the reading column.
QPoint OnRow(int shownRow, int rowHeight) {
  return {110, shownRow * rowHeight + rowHeight / 2};
}

void Click(QAbstractItemView& view, QPoint at, Qt::KeyboardModifiers keys = {}) {
  QTest::mouseClick(view.viewport(), Qt::LeftButton, keys, at);
}

QList<int> Rows(int first, int last) {
  QList<int> rows;
  for (int row = first; row <= last; ++row) {
    rows << row;
  }
  return rows;
}

void Wheel(QAbstractItemView& view, int notches) {
  const QPoint at(100, 100);
  QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &wheel);
}

TEST_F(ReportViewTest, MouseKeysAndScrollingGiveWhatTheTableGave) {
  const int h = RowHeight();
  using Steps = std::function<void(QAbstractItemView&)>;
  const struct {
    const char* name;
    Steps steps;
    std::optional<QList<int>> selected = std::nullopt;  // where the rows are plain to tell
  } cases[] = {
      {"nothing done yet", [](QAbstractItemView&) {}},
      {"click at a scrolled position",
       [h](QAbstractItemView& v) {
         v.verticalScrollBar()->setValue(37);
         Click(v, OnRow(4, h));
       },
       QList<int>{41}},
      {"Shift+click selects the range",
       [h](QAbstractItemView& v) {
         Click(v, OnRow(2, h));
         Click(v, OnRow(9, h), Qt::ShiftModifier);
       },
       Rows(2, 9)},
      {"Shift+click after scrolling reaches back to the first row",
       [h](QAbstractItemView& v) {
         Click(v, OnRow(1, h));
         v.verticalScrollBar()->setValue(60);
         Click(v, OnRow(3, h), Qt::ShiftModifier);
       },
       Rows(1, 63)},
      {"Ctrl+click adds rows and takes one off again",
       [h](QAbstractItemView& v) {
         Click(v, OnRow(1, h));
         Click(v, OnRow(4, h), Qt::ControlModifier);
         Click(v, OnRow(6, h), Qt::ControlModifier);
         Click(v, OnRow(1, h), Qt::ControlModifier);
       },
       QList<int>{4, 6}},
      {"dragging selects the rows passed",
       [h](QAbstractItemView& v) {
         QTest::mousePress(v.viewport(), Qt::LeftButton, {}, OnRow(2, h));
         QTest::mouseMove(v.viewport(), OnRow(4, h));
         QTest::mouseMove(v.viewport(), OnRow(7, h));
         QTest::mouseRelease(v.viewport(), Qt::LeftButton, {}, OnRow(7, h));
       },
       Rows(2, 7)},
      {"PageDown moves by a screen, PageUp back",
       [h](QAbstractItemView& v) {
         Click(v, OnRow(0, h));
         QTest::keyClick(&v, Qt::Key_PageDown);
         QTest::keyClick(&v, Qt::Key_PageDown);
         QTest::keyClick(&v, Qt::Key_PageDown);
         QTest::keyClick(&v, Qt::Key_PageUp);
       }},
      {"Down and Up step row by row, scrolling at the edge",
       [h](QAbstractItemView& v) {
         Click(v, OnRow(10, h));
         for (int i = 0; i < 6; ++i) {
           QTest::keyClick(&v, Qt::Key_Down);
         }
         QTest::keyClick(&v, Qt::Key_Up);
       }},
      {"Shift+Down extends the selection, Shift+Up takes back",
       [h](QAbstractItemView& v) {
         Click(v, OnRow(3, h));
         for (int i = 0; i < 3; ++i) {
           QTest::keyClick(&v, Qt::Key_Down, Qt::ShiftModifier);
         }
         QTest::keyClick(&v, Qt::Key_Up, Qt::ShiftModifier);
       }},
      {"Ctrl+Down moves the focus mark alone",
       [h](QAbstractItemView& v) {
         Click(v, OnRow(3, h));
         QTest::keyClick(&v, Qt::Key_Down, Qt::ControlModifier);
         QTest::keyClick(&v, Qt::Key_Down, Qt::ControlModifier);
       }},
      {"Ctrl+End goes to the last row at the bottom edge",
       [h](QAbstractItemView& v) {
         Click(v, OnRow(0, h));
         QTest::keyClick(&v, Qt::Key_End, Qt::ControlModifier);
       }},
      {"Shift+Ctrl+Home from a row further down",
       [h](QAbstractItemView& v) {
         v.verticalScrollBar()->setValue(30);
         Click(v, OnRow(5, h));
         QTest::keyClick(&v, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
       }},
      {"End and Home move along the row, scrolling sideways",
       [h](QAbstractItemView& v) {
         Click(v, OnRow(2, h));
         QTest::keyClick(&v, Qt::Key_End);
       }},
      {"Right and Left step through the cells",
       [h](QAbstractItemView& v) {
         Click(v, OnRow(2, h) - QPoint(100, 0));
         QTest::keyClick(&v, Qt::Key_Right);
         QTest::keyClick(&v, Qt::Key_Right);
         QTest::keyClick(&v, Qt::Key_Right);
         QTest::keyClick(&v, Qt::Key_Left);
       }},
      {"Tab goes on to the next row's first cell",
       [h](QAbstractItemView& v) {
         Click(v, OnRow(2, h));
         for (int i = 0; i < 4; ++i) {
           QTest::keyClick(&v, Qt::Key_Tab);
         }
       }},
      {"Ctrl+A selects every row",
       [](QAbstractItemView& v) { QTest::keyClick(&v, Qt::Key_A, Qt::ControlModifier); },
       Rows(0, kWords - 1)},
      {"the wheel scrolls three rows a notch",
       [](QAbstractItemView& v) {
         Wheel(v, 2);
         Wheel(v, -1);
       }},
      {"scrolled sideways by the scroll bar",
       [h](QAbstractItemView& v) {
         Click(v, OnRow(1, h));
         v.horizontalScrollBar()->setValue(2);
       }},
      {"scrolled to the right end",
       [](QAbstractItemView& v) {
         v.horizontalScrollBar()->setValue(v.horizontalScrollBar()->maximum());
       }},
      {"a found row shown in the middle",
       [](QAbstractItemView& v) {
         v.scrollTo(v.model()->index(150, 0), QAbstractItemView::PositionAtCenter);
       }},
      {"a found row brought in from below",
       [](QAbstractItemView& v) {
         v.selectionModel()->setCurrentIndex(
             v.model()->index(120, 0),
             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
         v.scrollTo(v.model()->index(120, 0), QAbstractItemView::EnsureVisible);
       }},
      {"a heading's divider dragged",
       [h](QAbstractItemView& v) {
         Click(v, OnRow(3, h));
         QWidget& headings = *Headings(v).viewport();
         const int y = headings.height() / 2;
         QTest::mousePress(&headings, Qt::LeftButton, {}, QPoint(kColumnWidths[0] - 1, y));
         QTest::mouseMove(&headings, QPoint(kColumnWidths[0] + 30, y));
         QTest::mouseMove(&headings, QPoint(kColumnWidths[0] + 60, y));
         QTest::mouseRelease(&headings, Qt::LeftButton, {}, QPoint(kColumnWidths[0] + 60, y));
       }},
      {"a heading's divider double-clicked fits the column to its cells",
       [](QAbstractItemView& v) {
         v.verticalScrollBar()->setValue(20);
         QWidget& headings = *Headings(v).viewport();
         const int x = kColumnWidths[0] + kColumnWidths[1] - 1;
         QTest::mouseDClick(&headings, Qt::LeftButton, {}, QPoint(x, headings.height() / 2));
       }},
      {"a column made wider",
       [h](QAbstractItemView& v) {
         Click(v, OnRow(3, h));
         Headings(v).resizeSection(0, 130);
       }},
  };
  for (const auto& [name, steps, selected] : cases) {
    SCOPED_TRACE(name);
    for (QAbstractItemView* view : Views()) {
      view->selectionModel()->clear();
      view->verticalScrollBar()->setValue(0);
      view->horizontalScrollBar()->setValue(0);
      for (int column = 0; column < 4; ++column) {
        Headings(*view).resizeSection(column, kColumnWidths[column]);
      }
    }
    const Seen table = Run(table_, steps);
    const Seen report = Run(report_, steps);
    EXPECT_EQ(report.selectedRows, table.selectedRows);
    EXPECT_EQ(report.currentRow, table.currentRow);
    EXPECT_EQ(report.currentColumn, table.currentColumn);
    EXPECT_EQ(report.down, table.down);
    EXPECT_EQ(report.downMaximum, table.downMaximum);
    EXPECT_EQ(report.across, table.across);
    EXPECT_EQ(report.columnWidths, table.columnWidths);
    EXPECT_TRUE(report.picture == table.picture);
    if (selected) {
      EXPECT_EQ(report.selectedRows, *selected);
    }
  }
}

TEST_F(ReportViewTest, RowsComingAndGoingLeaveTheListAsInTheTable) {
  const int h = RowHeight();
  for (QAbstractItemView* view : Views()) {
    view->verticalScrollBar()->setValue(50);
    Click(*view, OnRow(5, h));
  }
  const struct {
    const char* name;
    std::function<void()> change;
  } changes[] = {
      {"a word added above the screen", [this] { book_.AddWord(u"語0500", u"ご", u"뜻"); }},
      {"a word added on the screen", [this] { book_.AddWord(u"語1052+", u"ご", u"뜻"); }},
      {"the selected word deleted", [this] { book_.DeleteWord(u"語1055"); }},
      {"a word deleted above the screen", [this] { book_.DeleteWord(u"語1001"); }},
      {"the book emptied", [this] { book_.Clear(); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    // Each view lays itself out again in its own turns after the rows changed: they are
    // compared once both have, which is when they look alike, or when the time is up.
    Seen table;
    Seen report;
    static_cast<void>(QTest::qWaitFor(
        [&] {  // the checks below say where they differ
          table = Run(table_, [](QAbstractItemView&) {});
          report = Run(report_, [](QAbstractItemView&) {});
          return report.selectedRows == table.selectedRows &&
                 report.currentRow == table.currentRow && report.down == table.down &&
                 report.downMaximum == table.downMaximum && report.picture == table.picture;
        },
        20000));
    EXPECT_EQ(report.selectedRows, table.selectedRows);
    EXPECT_EQ(report.currentRow, table.currentRow);
    EXPECT_EQ(report.down, table.down);
    EXPECT_EQ(report.downMaximum, table.downMaximum);
    EXPECT_TRUE(report.picture == table.picture);
  }
}

}  // namespace
}  // namespace wordkit
