// SPDX-License-Identifier: GPL-3.0-or-later
// While a big book is read, the report list draws the first screen of it from the file's first
// lines; the first paint after the load shows that picture. Each case runs on two lists side by
// side: one drew the picture ahead, the other paints the usual way, and both must look alike.
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <array>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/note_codec.h"
#include "core/word_book.h"
#include "tests/wordkeep/counting_cell_delegate.h"
#include "wordkeep/report_list_setup.h"
#include "wordkeep/report_view.h"
#include "wordkeep/word_book_model.h"

namespace wordkit {
namespace {

constexpr int kColumnWidths[] = {70, 100, 50, 500};

WordBook BookOf(const char16_t* word, int words) {
  WordBook book;
  for (int i = 0; i < words; ++i) {
    const std::u16string n = QString::number(100 + i).toStdU16String();
    book.AddWord(word + n, u"よみ" + n, u"뜻 " + n);
  }
  return book;
}

// The book of a note file's first lines, as a load hands it to the list.
WordBook FirstLinesOf(const WordBook& book, std::size_t lines) {
  const std::string file = EncodeNoteFile(book);
  WordBook first;
  DecodeNoteFile(NoteFileHead(file, lines), first);
  return first;
}

class ReportAheadTest : public ::testing::Test {
 protected:
  ReportAheadTest() : model_(book_) {
    book_ = BookOf(u"前", 80);
    auto* layout = new QHBoxLayout(&window_);
    for (ReportView* view : Views()) {
      SetUpReportList(*view);
      view->setModel(&model_);
      view->setFixedSize(400, 300);
      for (int column = 0; column < 4; ++column) {
        view->horizontalHeader()->resizeSection(column, kColumnWidths[column]);
      }
      layout->addWidget(view);
    }
    ahead_.setItemDelegate(&cells_);
    layout->addWidget(&elsewhere_);  // the keyboard focus, so neither list shows a focus mark
    window_.show();
    window_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    elsewhere_.setFocus();
  }

  std::array<ReportView*, 2> Views() { return {&ahead_, &usual_}; }

  // The load: the list draws `firstLines` ahead, then the book becomes `loaded`.
  void Load(const WordBook& firstLines, WordBook loaded) {
    WordBook first = firstLines;
    const WordBookModel rows(first);
    ahead_.PaintAhead(rows);
    book_.Rebuild([&](WordBook& filled) { filled = std::move(loaded); });
  }

  // The pictures of both lists after the steps; the cells the first list drew meanwhile.
  int CellsDrawnAfter(const std::function<void(ReportView&)>& steps) {
    for (ReportView* view : Views()) {
      steps(*view);
    }
    QApplication::processEvents();
    cells_.drawn = 0;
    const QImage ahead = ahead_.viewport()->grab().toImage();
    const int drawn = cells_.drawn;
    EXPECT_TRUE(ahead == usual_.viewport()->grab().toImage()) << "the two lists look different";
    return drawn;
  }

  WordBook book_;
  WordBookModel model_;
  QWidget window_;
  ReportView ahead_;
  ReportView usual_;
  QLineEdit elsewhere_;
  CountingCellDelegate cells_;
};

TEST_F(ReportAheadTest, TheFirstPaintAfterTheLoadShowsThePictureDrawnAhead) {
  const WordBook loaded = BookOf(u"後", 500);
  const auto rows = static_cast<std::size_t>(ahead_.RowsOnScreen());
  Load(FirstLinesOf(loaded, rows), loaded);
  EXPECT_EQ(CellsDrawnAfter([](ReportView&) {}), 0);
}

TEST_F(ReportAheadTest, AnythingElseOnTheScreenIsDrawnTheUsualWay) {
  const WordBook loaded = BookOf(u"後", 500);
  const auto rows = static_cast<std::size_t>(ahead_.RowsOnScreen());
  WordBook otherFirst = loaded;
  otherFirst.AddWord(u"後100a", u"다른", u"낱말");  // sorts second: the file was out of order
  const struct {
    const char* name;
    WordBook firstLines;
    WordBook loaded;
    std::function<void(ReportView&)> steps;
  } cases[] = {
      {"the book's first rows are not the file's first lines", FirstLinesOf(loaded, rows),
       otherFirst, [](ReportView&) {}},
      {"the file's first lines are fewer than the screen's rows", FirstLinesOf(loaded, 3), loaded,
       [](ReportView&) {}},
      {"the book is shorter than the screen", FirstLinesOf(loaded, rows), BookOf(u"後", 3),
       [](ReportView&) {}},
      {"scrolled down", FirstLinesOf(loaded, rows), loaded,
       [](ReportView& v) { v.verticalScrollBar()->setValue(2); }},
      {"a row selected", FirstLinesOf(loaded, rows), loaded,
       [](ReportView& v) {
         v.selectionModel()->select(v.model()->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
       }},
      {"a column made wider", FirstLinesOf(loaded, rows), loaded,
       [](ReportView& v) { v.horizontalHeader()->resizeSection(1, 140); }},
      {"a word changed", FirstLinesOf(loaded, rows), loaded,
       [this, changed = false](ReportView&) mutable {
         if (!changed) {  // once, for both lists
           book_.ModifyWord(u"後101", u"よみ", u"새 뜻");
           changed = true;
         }
       }},
  };
  for (const auto& c : cases) {
    Load(c.firstLines, c.loaded);
    EXPECT_GT(CellsDrawnAfter(c.steps), 0) << c.name;
    for (ReportView* view : Views()) {  // as before the next case
      view->verticalScrollBar()->setValue(0);
      view->horizontalHeader()->resizeSection(1, kColumnWidths[1]);
    }
  }
}

}  // namespace
}  // namespace wordkit
