// SPDX-License-Identifier: GPL-3.0-or-later
// The report list's painting: cells through the item delegate, and the grid.
#include "wordkeep/report_view.h"

#include <QHeaderView>
#include <QHoverEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "wordkeep/common_item_style.h"

namespace wordkit {

bool ReportView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
      hover_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
      break;
    case QEvent::HoverLeave:
      hover_ = QPersistentModelIndex();
      break;
    default:
      break;
  }
  return QAbstractItemView::viewportEvent(event);
}

void ReportView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  if (ShowAhead(painter, event->region())) {
    return;
  }
  PaintCells(painter, event->region(),
             {model(), RowCount(), selectionModel(), currentIndex(), hover_,
              hasFocus() || viewport()->hasFocus()});
}

void ReportView::PaintCells(QPainter& painter, const QRegion& region, const CellSource& cells) {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const int rows = cells.rows;
  if (header_->count() == 0 || rows == 0 || cells.model == nullptr) {
    return;
  }
  const int grid = showGrid_ ? 1 : 0;
  const int contentRight = header_->length() - header_->offset() - 1;
  const int contentBottom = rows * rowHeight_ - verticalOffset() - 1;

  // Each cell on the screen is painted once, also when it reaches into several dirty parts.
  // The rows at the viewport's top and bottom edges, as rowAt finds them among these rows.
  const auto rowAtY = [&](int y) {
    const qint64 content = qint64{y} + verticalOffset();
    return content >= 0 && content / rowHeight_ < rows ? static_cast<int>(content / rowHeight_)
                                                       : -1;
  };
  const int firstRow = std::max(rowAtY(0), 0);
  const int lastRow = rowAtY(viewport()->height()) < 0 ? rows - 1 : rowAtY(viewport()->height());
  const int firstColumn = std::max(header_->visualIndexAt(0), 0);
  const int lastVisual = header_->visualIndexAt(header_->width());
  const int lastColumn = lastVisual < 0 ? header_->count() - 1 : lastVisual;
  const int columnsShown = lastColumn - firstColumn + 1;
  std::vector<bool> drawn(static_cast<std::size_t>((lastRow - firstRow + 1) * columnsShown));

  const bool commonItems = DrawsCommonItems(*style());
  for (QRect dirty : region) {
    dirty.setBottom(std::min(dirty.bottom(), contentBottom));
    dirty.setRight(std::min(dirty.right(), contentRight));
    if (!dirty.isValid()) {
      continue;
    }
    const int leftAt = header_->visualIndexAt(dirty.left());
    const int rightAt = header_->visualIndexAt(dirty.right());
    const int left = leftAt < 0 ? 0 : leftAt;
    const int right = rightAt < 0 ? header_->count() - 1 : rightAt;
    const int top = rowAtY(dirty.top());
    const int bottomAt = rowAtY(dirty.bottom());
    const int bottom = bottomAt < 0 ? rows - 1 : bottomAt;
    if (top < 0 || top > bottom) {
      continue;
    }
    for (int row = top; row <= bottom; ++row) {
      for (int visual = left; visual <= right; ++visual) {
        const int bit = (row - firstRow) * columnsShown + visual - firstColumn;
        if (bit < 0 || bit >= static_cast<int>(drawn.size()) ||
            drawn[static_cast<std::size_t>(bit)]) {
          continue;
        }
        drawn[static_cast<std::size_t>(bit)] = true;
        const int column = header_->logicalIndex(visual);
        if (header_->isSectionHidden(column)) {
          continue;
        }
        option.rect = QRect(header_->sectionViewportPosition(column), RowTop(row),
                            header_->sectionSize(column) - grid, rowHeight_ - grid);
        const QModelIndex index =
            cells.model->index(row, column, cells.model == model() ? rootIndex() : QModelIndex());
        PaintCell(painter, option, index, cells.focused && index == cells.current, cells,
                  commonItems);
      }
    }
    if (showGrid_) {
      PaintGrid(painter, dirty, top, bottom, left, right);
    }
  }
}

void ReportView::PaintCell(QPainter& painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index, bool focusMark, const CellSource& cells,
                           bool commonItems) {
  QStyleOptionViewItem cell = option;
  if (cells.selection != nullptr && cells.selection->isSelected(index)) {
    cell.state |= QStyle::State_Selected;
  }
  if (index == cells.hover) {
    cell.state |= QStyle::State_MouseOver;
  }
  if (option.state & QStyle::State_Enabled) {
    const bool enabled = (index.flags() & Qt::ItemIsEnabled) != 0;
    if (!enabled) {
      cell.state &= ~QStyle::State_Enabled;
    }
    cell.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
  }
  if (focusMark) {
    cell.state |= QStyle::State_HasFocus;
  }
  // Most rows are neither selected nor alternate: the common style's panel for them is bare.
  if (!commonItems || !CommonRowPanelIsBare(cell)) {
    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, &painter, this);
  }
  itemDelegateForIndex(index)->paint(&painter, cell, index);
}

void ReportView::PaintGrid(QPainter& painter, const QRect& dirty, int top, int bottom, int left,
                           int right) {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QColor color = QColor::fromRgba(
      static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
  const QPen old = painter.pen();
  painter.setPen(QPen(color, 1, Qt::SolidLine));
  // The lines cover the bottom and right row of pixels of each cell, as a table's do. They
  // are filled as one-pixel rectangles: the same pixels as a one-pixel pen's, where the pen
  // has each line stroked as a shape.
  for (int row = top; row <= bottom; ++row) {
    const int y = RowTop(row) + rowHeight_ - 1;
    painter.fillRect(QRect(QPoint(dirty.left(), y), QPoint(dirty.right(), y)), color);
  }
  for (int visual = left; visual <= right; ++visual) {
    const int column = header_->logicalIndex(visual);
    if (header_->isSectionHidden(column)) {
      continue;
    }
    const int x = header_->sectionViewportPosition(column) + header_->sectionSize(column) - 1;
    painter.fillRect(QRect(QPoint(x, dirty.top()), QPoint(x, dirty.bottom())), color);
  }
  // There are no row headings; some styles draw the left edge then.
  if (style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this)) {
    const int x = header_->sectionViewportPosition(header_->logicalIndex(left));
    if (x == dirty.left()) {
      painter.drawLine(x, dirty.top(), x, dirty.bottom());
    }
  }
  painter.setPen(old);
}

}  // namespace wordkit
