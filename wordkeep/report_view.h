// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemView>
#include <QList>
#include <QPersistentModelIndex>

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
  void PaintCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                 bool focusMark);
  void PaintGrid(QPainter& painter, const QRect& dirty, int top, int bottom, int left, int right);

  QHeaderView* header_;
  int rowHeight_;
  bool showGrid_ = true;
  bool inGeometries_ = false;
  bool geometriesAfterResize_ = false;  // a heading divider is being dragged
  int scrolledTop_ = 0;                 // the pixel offset the viewport was last scrolled to
  QPersistentModelIndex hover_;
  QList<QMetaObject::Connection> modelWatch_;
};

}  // namespace wordkit
