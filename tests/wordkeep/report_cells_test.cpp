// SPDX-License-Identifier: GPL-3.0-or-later
// The report list's cells look exactly as the standard item delegate draws them.
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/note_bytes.h"
#include "tests/wordkeep/editor_fixture.h"
#include "wordkeep/report_view.h"
#include "wordkeep/word_book_model.h"
#include "wordkeep/word_cell_delegate.h"
#include "wordkeep/wordkeep_view.h"

namespace wordkit {
namespace {

constexpr int kRowHeight = 20;
constexpr int kAround = 12;  // blank space drawn around a cell, to see ink that leaves it

// How many pixels differ, or -1 when the images differ in size or format.
int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format()) {
    return -1;
  }
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
  }
  return differing;
}

// One cell of a table view, painted on its own by either delegate.
class CellBench {
 public:
  CellBench() {
    table_.setWordWrap(false);  // as the report list, one line a cell
    table_.setModel(&model_);
    model_.setRowCount(1);
    model_.setColumnCount(1);
  }

  struct Cell {
    QString text;
    int width = 100;
    QStyle::State extra = {};  // selection and focus, as the view adds them
  };

  QImage Paint(const QAbstractItemDelegate& delegate, const Cell& cell) {
    auto* item = new QStandardItem(cell.text);
    item->setData(QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    model_.setItem(0, 0, item);
    QStyleOptionViewItem option;
    table_.Option(&option);
    option.rect = QRect(kAround, kAround, cell.width, kRowHeight);
    option.state |= cell.extra;
    QImage image(cell.width + 2 * kAround, kRowHeight + 2 * kAround,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, model_.index(0, 0));
    return image;
  }

  static bool InkOutsideCell(const QImage& image) {
    const QRect cell(kAround, kAround, image.width() - 2 * kAround, kRowHeight);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (!cell.contains(x, y) && image.pixel(x, y) != QColor(Qt::white).rgba()) {
          return true;
        }
      }
    }
    return false;
  }

  QFont Font() const { return table_.font(); }
  int TextMargin() const { return table_.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1; }

 private:
  struct Table : QTableView {
    void Option(QStyleOptionViewItem* option) const { initViewItemOption(option); }
  };

  QStandardItemModel model_;
  Table table_;
};

TEST(ReportCellsTest, CellsLookAsTheStandardDelegateDrawsThem) {
  CellBench bench;
  const WordCellDelegate lean;
  const QStyledItemDelegate standard;
  const QStyle::State selected = QStyle::State_Selected;
  const QStyle::State focused = QStyle::State_Selected | QStyle::State_HasFocus;
  const struct {
    const char* name;
    CellBench::Cell cell;
  } cases[] = {
      {"kanji and kana word", {QStringLiteral("食べる"), 70}},
      {"kana reading", {QStringLiteral("たべる"), 100}},
      {"katakana with long vowel", {QStringLiteral("コーヒー"), 100}},
      {"kanji alone", {QStringLiteral("犬"), 70}},
      {"repeat count", {QStringLiteral("12"), 50}},
      {"Korean meaning", {QStringLiteral("먹다, 마시다 (음식을)"), 500}},
      {"Latin meaning with kerning and ligatures", {QStringLiteral("To walk AV office"), 500}},
      {"mixed scripts", {QStringLiteral("食べ物「たべもの」은 음식 1つ…"), 500}},
      {"fullwidth and halfwidth", {QStringLiteral("ＡＢＣ１２ ｶﾀｶﾅ"), 100}},
      {"selected row", {QStringLiteral("飲む"), 70, selected}},
      {"focused cell", {QStringLiteral("のむ"), 100, focused}},
      {"word too long for its column", {QStringLiteral("ありがとうございます"), 70}},
      {"meaning too long, selected",
       {QStringLiteral("아주 긴 뜻이 칸을 넘어갑니다 정말로"), 120, selected}},
      {"Latin too long", {QStringLiteral("Wavy tiles"), 40}},
      {"Arabic", {QStringLiteral("كتاب جديد"), 100}},
      {"combining sound mark", {QStringLiteral("か\u3099き"), 100}},
      {"emoji", {QStringLiteral("좋아요 \U0001F600"), 100}},
  };
  for (const auto& [name, cell] : cases) {
    EXPECT_EQ(DifferingPixels(bench.Paint(lean, cell), bench.Paint(standard, cell)), 0) << name;
  }
}

TEST(ReportCellsTest, TextTooLongForItsCellEndsInAnEllipsisInsideTheCell) {
  CellBench bench;
  const WordCellDelegate lean;
  const CellBench::Cell cell{QStringLiteral("ありがとうございます"), 70};
  const QString shown =
      QFontMetrics(bench.Font())
          .elidedText(cell.text, Qt::ElideRight, cell.width - 2 * bench.TextMargin());
  ASSERT_TRUE(shown.endsWith(QChar(0x2026)));
  ASSERT_LT(shown.size(), cell.text.size());

  const QImage image = bench.Paint(lean, cell);
  EXPECT_EQ(DifferingPixels(image, bench.Paint(lean, {shown, cell.width})), 0);
  EXPECT_FALSE(CellBench::InkOutsideCell(image));
  EXPECT_FALSE(CellBench::InkOutsideCell(bench.Paint(lean, {QStringLiteral("WWWWWWWWWWWW"), 40})));
}

class ReportListLookTest : public EditorTest {};

TEST_F(ReportListLookTest, ReportListShowsTheSameRowsAsWithTheStandardDelegate) {
  Put("book.note",
      test_support::NoteBytes(u"食べる;たべる;먹다;3\r\n犬;いぬ;개;12\r\n"
                              u"ありがとうございます;;고맙습니다, 감사합니다;1\r\n"
                              u"walk;;To walk, AV office;7\r\nコーヒー;;커피 (음료);2\n"));
  StartWith(Path("book.note"));
  ReportView& list = View().ReportList();
  ASSERT_NE(dynamic_cast<WordCellDelegate*>(list.itemDelegate()), nullptr);
  list.resize(500, 200);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualRect(View().Model().index(1, 0)).center());
  const QImage lean = list.viewport()->grab().toImage();

  list.setItemDelegate(new QStyledItemDelegate(&list));
  EXPECT_EQ(DifferingPixels(lean, list.viewport()->grab().toImage()), 0);
}

TEST_F(ReportListLookTest, ColumnHeadingsStandAsHighAsTheStandardHeaderHasThem) {
  Put("book.note", test_support::NoteBytes(u"食べる;たべる;먹다;3\r\n"));
  StartWith(Path("book.note"));
  const QHeaderView& headings = *View().ReportList().horizontalHeader();
  QHeaderView standard(Qt::Horizontal);
  standard.setModel(&View().Model());
  ASSERT_GT(standard.sizeHint().height(), 0);
  EXPECT_EQ(headings.sizeHint().height(), standard.sizeHint().height());
  EXPECT_EQ(headings.height(), standard.sizeHint().height());
}

}  // namespace
}  // namespace wordkit
