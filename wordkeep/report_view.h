// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemView>
#include <QList>
#include <QPersistentModelIndex>

#include <memory>

class QHeaderView;

namespace wordkit {

// The report list: one row per model row under the column headings, every row of the same
// height, so a row's place is found by arithmetic and nothing is kept per row (a table view's
// vertical header keeps a record for every row, megabytes for a big book). It looks and
// answers the mouse and the keys as a table view with hidden row headings does: cells drawn
// by the item delegate inside a one-pixel grid, the focus mark on the current cell, the
// headings' sections setting the columns' widths, scrolling by whole rows and columns.
class ReportView final : public QAbstractItemView {
  Q_OBJECT

 public:
  explicit ReportView(QWidget* parent = nullptr);

  QHeaderView* horizontalHeader() const { return header_; }
  void setShowGrid(bool show);
  bool showGrid() const { return showGrid_; }
  int rowHeight() const { return rowHeight_; }
  // The row or column at a place of the viewport, or -1.
  int rowAt(int y) const;
  int columnAt(int x) const;
  // As the column heading's divider double-clicked: the column as wide as the widest of the
  // cells around those on the screen, or its heading.
  void resizeColumnToContents(int column);
  // The rows the viewport has room for, the last one maybe in part.
  int RowsOnScreen() const;
  // Draws a picture of the viewport showing the first rows of `rows`, a model of the view's
  // model's kind, as they would show at the top with nothing selected, no focus mark and
  // nothing under the pointer. A load about to show those rows draws it while the rest of the
  // book is read; a paint then shows the picture instead of drawing each cell, as long as the
  // cells on the screen, their places and their look are the ones it was drawn with. The
  // picture is kept for a few seconds at most.
  void PaintAhead(const QAbstractItemModel& rows);

  void setModel(QAbstractItemModel* model) override;
  void setSelectionModel(QItemSelectionModel* selectionModel) override;
  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  int sizeHintForColumn(int column) const override;

 protected:
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex& index) const override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void initViewItemOption(QStyleOptionViewItem* option) const override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  QSize viewportSizeHint() const override;

 private:
  int RowCount() const;
  int RowTop(int row) const;  // in the viewport
  // The headings follow the horizontal scroll bar: by whole columns, the last one at the
  // right edge when scrolled to the end.
  void SyncHeaderOffset();
  void ScrollColumnIntoView(int column, ScrollHint hint);
  void UpdateScrollBars();
  // Rows or columns came or went.
  void Relayout();
  void ColumnResized();
  // What a paint draws its cells from: the view's own model and state, or a load's first rows.
  struct CellSource {
    const QAbstractItemModel* model = nullptr;
    int rows = 0;
    const QItemSelectionModel* selection = nullptr;
    QModelIndex current;
    QModelIndex hover;
    bool focused = false;
  };
  struct Look;
  struct Ahead;
  void PaintCells(QPainter& painter, const QRegion& region, const CellSource& cells);
  void PaintCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                 bool focusMark, const CellSource& cells, bool commonItems);
  Look LookNow() const;
  // Shows the picture drawn ahead where it still is what the cells would paint.
  bool ShowAhead(QPainter& painter, const QRegion& region);
  void PaintGrid(QPainter& painter, const QRect& dirty, int top, int bottom, int left, int right);

  QHeaderView* header_;
  int rowHeight_;
  bool showGrid_ = true;
  bool inGeometries_ = false;
  bool geometriesAfterResize_ = false;  // a heading divider is being dragged
  int scrolledTop_ = 0;                 // the pixel offset the viewport was last scrolled to
  QPersistentModelIndex hover_;
  QList<QMetaObject::Connection> modelWatch_;
  struct AheadDeleter {
    void operator()(Ahead* ahead) const;
  };
  std::unique_ptr<Ahead, AheadDeleter> ahead_;
  int aheadSerial_ = 0;
};

}  // namespace wordkit
