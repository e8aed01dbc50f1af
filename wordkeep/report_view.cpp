// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/report_view.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QHoverEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <vector>

#include "wordkeep/report_header.h"

namespace wordkit {

ReportView::ReportView(QWidget* parent)
    : QAbstractItemView(parent),
      header_(new ReportHeader(this)),
      // Rows as tight as a list's: the text's height and a little air.
      rowHeight_(fontMetrics().height() + 6) {
  setTabKeyNavigation(true);
  connect(header_, &QHeaderView::sectionResized, this, &ReportView::ColumnResized);
  connect(header_, &QHeaderView::sectionMoved, this, &ReportView::Relayout);
  connect(header_, &QHeaderView::sectionCountChanged, this, &ReportView::Relayout);
  connect(header_, &QHeaderView::sectionHandleDoubleClicked, this,
          &ReportView::resizeColumnToContents);
  connect(header_, &QHeaderView::geometriesChanged, this, &ReportView::updateGeometries);
  header_->viewport()->installEventFilter(this);
}

void ReportView::setShowGrid(bool show) {
  if (showGrid_ != show) {
    showGrid_ = show;
    viewport()->update();
  }
}

void ReportView::setModel(QAbstractItemModel* model) {
  if (model == this->model()) {
    return;
  }
  for (const QMetaObject::Connection& watch : modelWatch_) {
    disconnect(watch);
  }
  modelWatch_.clear();
  header_->setModel(model);
  QAbstractItemView::setModel(model);
  if (model != nullptr) {
    modelWatch_ = {
        connect(model, &QAbstractItemModel::rowsInserted, this, &ReportView::Relayout),
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ReportView::Relayout),
        connect(model, &QAbstractItemModel::modelReset, this, &ReportView::Relayout),
        connect(model, &QAbstractItemModel::layoutChanged, this, &ReportView::Relayout),
    };
  }
}

void ReportView::setSelectionModel(QItemSelectionModel* selectionModel) {
  header_->setSelectionModel(selectionModel);
  QAbstractItemView::setSelectionModel(selectionModel);
}

int ReportView::RowCount() const {
  return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

int ReportView::RowTop(int row) const {
  return row * rowHeight_ - verticalOffset();
}

int ReportView::rowAt(int y) const {
  const qint64 content = qint64{y} + verticalOffset();
  if (content < 0) {
    return -1;
  }
  const qint64 row = content / rowHeight_;
  return row < RowCount() ? static_cast<int>(row) : -1;
}

int ReportView::columnAt(int x) const {
  return header_->logicalIndexAt(x);
}

QModelIndex ReportView::indexAt(const QPoint& point) const {
  const int row = rowAt(point.y());
  const int column = columnAt(point.x());
  return row >= 0 && column >= 0 ? model()->index(row, column, rootIndex()) : QModelIndex();
}

bool ReportView::isIndexHidden(const QModelIndex& index) const {
  return header_->isSectionHidden(index.column());
}

QRect ReportView::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
      isIndexHidden(index)) {
    return {};
  }
  const int grid = showGrid_ ? 1 : 0;
  return {header_->sectionViewportPosition(index.column()), RowTop(index.row()),
          header_->sectionSize(index.column()) - grid, rowHeight_ - grid};
}

int ReportView::horizontalOffset() const {
  return header_->offset();
}

int ReportView::verticalOffset() const {
  const QScrollBar& bar = *verticalScrollBar();
  if (verticalScrollMode() == ScrollPerPixel) {
    return bar.value();
  }
  // Scrolled to the end, the last row stands at the bottom edge, as in a table.
  if (bar.maximum() > 0 && bar.value() == bar.maximum()) {
    return RowCount() * rowHeight_ - viewport()->height();
  }
  return bar.value() * rowHeight_;
}

void ReportView::SyncHeaderOffset() {
  const QScrollBar& bar = *horizontalScrollBar();
  if (horizontalScrollMode() == ScrollPerPixel) {
    header_->setOffset(bar.value());
  } else if (bar.maximum() > 0 && bar.value() == bar.maximum()) {
    header_->setOffsetToLastSection();
  } else {
    header_->setOffsetToSectionPosition(bar.value());
  }
}

void ReportView::scrollContentsBy(int dx, int dy) {
  if (dx != 0) {
    const int before = header_->offset();
    SyncHeaderOffset();
    dx = before - header_->offset();
  }
  if (dy != 0) {
    const int top = verticalOffset();
    dy = scrolledTop_ - top;
    scrolledTop_ = top;
  }
  QAbstractItemView::scrollContentsBy(dx, dy);
}

void ReportView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
      isIndexHidden(index)) {
    return;
  }
  ScrollColumnIntoView(index.column(), hint);

  const int height = viewport()->height();
  const int position = index.row() * rowHeight_;
  const int shown = position - verticalOffset();
  if (shown < 0 || rowHeight_ > height) {
    hint = hint == EnsureVisible ? PositionAtTop : hint;
  } else if (shown + rowHeight_ > height) {
    hint = hint == EnsureVisible ? PositionAtBottom : hint;
  }
  QScrollBar& bar = *verticalScrollBar();
  if (verticalScrollMode() == ScrollPerPixel) {
    if (hint == PositionAtTop) {
      bar.setValue(position);
    } else if (hint == PositionAtBottom) {
      bar.setValue(position - height + rowHeight_);
    } else if (hint == PositionAtCenter) {
      bar.setValue(position - (height - rowHeight_) / 2);
    }
  } else if (hint != EnsureVisible) {
    int top = index.row();
    if (hint == PositionAtBottom || hint == PositionAtCenter) {
      // As many whole rows above it as fit in the screen, or in its upper half.
      const int room = hint == PositionAtCenter ? height / 2 : height;
      top -= std::min(top, std::max(0, room / rowHeight_ - 1));
    }
    bar.setValue(top);
  }
  update(index);
}

void ReportView::ScrollColumnIntoView(int column, ScrollHint hint) {
  const int width = viewport()->width();
  const int shown = header_->sectionPosition(column) - header_->offset();
  const int cellWidth = header_->sectionSize(column);
  QScrollBar& bar = *horizontalScrollBar();
  if (horizontalScrollMode() == ScrollPerPixel) {
    const int position = header_->sectionPosition(column);
    if (hint == PositionAtCenter) {
      bar.setValue(position - (width - cellWidth) / 2);
    } else if (shown < 0 || cellWidth > width) {
      bar.setValue(position);
    } else if (shown + cellWidth > width) {
      bar.setValue(position - width + cellWidth);
    }
    return;
  }
  const bool pastLeft = shown < 0;
  const bool pastRight = shown + cellWidth > width;
  if (!pastLeft && !pastRight && hint != PositionAtCenter) {
    return;
  }
  int visual = header_->visualIndex(column);
  if (hint == PositionAtCenter || pastRight) {
    // The first column from which this one still fits, whole or in the screen's left half.
    const int room = hint == PositionAtCenter ? width / 2 : width;
    for (int x = cellWidth; visual > 0; --visual) {
      x += header_->sectionSize(header_->logicalIndex(visual - 1));
      if (x > room) {
        break;
      }
    }
  }
  int hidden = 0;
  for (int before = visual - 1; before >= 0; --before) {
    hidden += header_->isSectionHidden(header_->logicalIndex(before)) ? 1 : 0;
  }
  bar.setValue(visual - hidden);
}

QModelIndex ReportView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  const int bottom = RowCount() - 1;
  const int right = model() != nullptr ? model()->columnCount(rootIndex()) - 1 : -1;
  if (bottom < 0 || right < 0) {
    return {};
  }
  const QModelIndex current = currentIndex();
  if (!current.isValid()) {
    return model()->index(0, 0, rootIndex());
  }
  int row = std::min(current.row(), bottom);
  int column = std::min(current.column(), right);
  switch (cursorAction) {
    case MoveUp:
      row = std::max(row - 1, 0);
      break;
    case MoveDown:
      row = std::min(row + 1, bottom);
      break;
    case MoveLeft:
      column = std::max(column - 1, 0);
      break;
    case MoveRight:
      column = std::min(column + 1, right);
      break;
    case MovePrevious:  // Shift+Tab: cell by cell, from the first cell on to the last one
      if (--column < 0) {
        column = right;
        row = row > 0 ? row - 1 : bottom;
      }
      break;
    case MoveNext:  // Tab
      if (++column > right) {
        column = 0;
        row = row < bottom ? row + 1 : 0;
      }
      break;
    case MoveHome:
      column = 0;
      row = (modifiers & Qt::ControlModifier) ? 0 : row;
      break;
    case MoveEnd:
      column = right;
      row = (modifiers & Qt::ControlModifier) ? bottom : row;
      break;
    case MovePageUp: {
      const int above = rowAt(visualRect(current).bottom() - viewport()->height());
      row = above < 0 ? 0 : above;
      break;
    }
    case MovePageDown: {
      const int below = rowAt(visualRect(current).top() + viewport()->height());
      row = below < 0 ? bottom : below;
      break;
    }
  }
  return model()->index(row, column, rootIndex());
}

void ReportView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  const QRect corners = rect.normalized();
  const QModelIndex topLeft = indexAt(corners.topLeft());
  const QModelIndex bottomRight = indexAt(corners.bottomRight());
  if (selectionModel() == nullptr || !topLeft.isValid() || !bottomRight.isValid()) {
    return;
  }
  selectionModel()->select(QItemSelection(topLeft, bottomRight), command);
}

QRegion ReportView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const QRect area = viewport()->rect();
  const int grid = showGrid_ ? 1 : 0;
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid() || range.parent() != rootIndex()) {
      continue;
    }
    const int top = RowTop(range.top());
    const int bottom = RowTop(range.bottom()) + rowHeight_;
    const int left = header_->sectionViewportPosition(range.left());
    const int right =
        header_->sectionViewportPosition(range.right()) + header_->sectionSize(range.right());
    // Only the part on the screen: a range of a million rows reaches far beyond it.
    region += QRect(QPoint(left, top), QPoint(right - 1 - grid, bottom - 1 - grid)) & area;
  }
  return region;
}

void ReportView::initViewItemOption(QStyleOptionViewItem* option) const {
  QAbstractItemView::initViewItemOption(option);
  option->showDecorationSelected = true;  // the selection fills the whole cell
}

void ReportView::resizeColumnToContents(int column) {
  header_->resizeSection(column,
                         std::max(sizeHintForColumn(column), header_->sectionSizeHint(column)));
}

int ReportView::sizeHintForColumn(int column) const {
  if (model() == nullptr) {
    return -1;
  }
  ensurePolished();
  // The rows on the screen, then rows below and above them in turn, up to the header's
  // number of rows to measure.
  const int last = RowCount() - 1;
  int top = std::max(0, rowAt(0));
  int bottom = rowAt(viewport()->height());
  if (!isVisible() || bottom < 0) {
    bottom = last;
  }
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const int most = header_->resizeContentsPrecision();
  int width = 0;
  int measured = 0;
  const auto measure = [&](int row) {
    const QModelIndex index = model()->index(row, column, rootIndex());
    width = std::max(width, itemDelegateForIndex(index)->sizeHint(option, index).width());
    ++measured;
  };
  int row = top;
  for (; row <= bottom && measured != most; ++row) {
    measure(row);
  }
  bottom = row - 1;
  while (most != 0 && measured != most && (top > 0 || bottom < last)) {
    measure(((measured % 2 != 0 && top > 0) || bottom == last) ? --top : ++bottom);
  }
  return showGrid_ ? width + 1 : width;
}

QSize ReportView::viewportSizeHint() const {
  return {header_->length(),
          (header_->isHidden() ? 0 : header_->height()) + RowCount() * rowHeight_};
}

void ReportView::Relayout() {
  updateGeometries();
  viewport()->update();
}

void ReportView::ColumnResized() {
  viewport()->update();
  // While a divider is dragged the scroll range waits for its release, so the columns do not
  // jump under the pointer.
  if (QGuiApplication::mouseButtons() & Qt::LeftButton) {
    geometriesAfterResize_ = true;
  } else {
    updateGeometries();
  }
}

bool ReportView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == header_->viewport() && event->type() == QEvent::MouseButtonRelease &&
      geometriesAfterResize_) {
    geometriesAfterResize_ = false;
    updateGeometries();
  }
  return QAbstractItemView::eventFilter(watched, event);
}

void ReportView::updateGeometries() {
  if (inGeometries_) {
    return;
  }
  inGeometries_ = true;
  int height = 0;
  if (!header_->isHidden()) {
    height = std::min(std::max(header_->minimumHeight(), header_->sizeHint().height()),
                      header_->maximumHeight());
  }
  setViewportMargins(0, height, 0, 0);
  const QRect area = viewport()->geometry();
  header_->setGeometry(area.left(), area.top() - height, area.width(), height);
  if (header_->isHidden()) {
    QMetaObject::invokeMethod(header_, "updateGeometries");
  }
  UpdateScrollBars();
  const int across = header_->offset();
  SyncHeaderOffset();
  const int down = verticalOffset();
  if (across != header_->offset() || down != scrolledTop_) {
    scrolledTop_ = down;
    viewport()->update();
  }
  inGeometries_ = false;
  QAbstractItemView::updateGeometries();
}

void ReportView::UpdateScrollBars() {
  const int rows = RowCount();
  QSize size = viewport()->size();
  const QSize most = maximumViewportSize();
  if (most.width() >= header_->length() && most.height() >= rows * rowHeight_) {
    size = most;  // no scroll bar is needed, so none takes room
  }

  int columnsInView = 0;
  for (int width = 0, visual = header_->count() - 1; visual >= 0; --visual) {
    const int column = header_->logicalIndex(visual);
    if (!header_->isSectionHidden(column)) {
      width += header_->sectionSize(column);
      if (width > size.width()) {
        break;
      }
      ++columnsInView;
    }
  }
  columnsInView = std::max(columnsInView, 1);
  QScrollBar& across = *horizontalScrollBar();
  if (horizontalScrollMode() == ScrollPerItem) {
    const int columns = header_->count() - header_->hiddenSectionCount();
    across.setRange(0, columns - columnsInView);
    across.setPageStep(columnsInView);
    across.setSingleStep(1);
  } else {
    across.setPageStep(size.width());
    across.setRange(0, header_->length() - size.width());
    across.setSingleStep(std::max(size.width() / (columnsInView + 1), 2));
  }

  const int rowsInView = std::max(std::min(rows, size.height() / rowHeight_), 1);
  QScrollBar& down = *verticalScrollBar();
  if (verticalScrollMode() == ScrollPerItem) {
    down.setRange(0, rows - rowsInView);
    down.setPageStep(rowsInView);
    down.setSingleStep(1);
  } else {
    down.setPageStep(size.height());
    down.setRange(0, rows * rowHeight_ - size.height());
    down.setSingleStep(std::max(size.height() / (rowsInView + 1), 2));
  }
}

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
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  QPainter painter(viewport());
  const int rows = RowCount();
  if (header_->count() == 0 || rows == 0) {
    return;
  }
  const int grid = showGrid_ ? 1 : 0;
  const int contentRight = header_->length() - header_->offset() - 1;
  const int contentBottom = rows * rowHeight_ - verticalOffset() - 1;

  // Each cell on the screen is painted once, also when it reaches into several dirty parts.
  const int firstRow = std::max(rowAt(0), 0);
  const int lastRow = rowAt(viewport()->height()) < 0 ? rows - 1 : rowAt(viewport()->height());
  const int firstColumn = std::max(header_->visualIndexAt(0), 0);
  const int lastVisual = header_->visualIndexAt(header_->width());
  const int lastColumn = lastVisual < 0 ? header_->count() - 1 : lastVisual;
  const int columnsShown = lastColumn - firstColumn + 1;
  std::vector<bool> drawn(static_cast<std::size_t>((lastRow - firstRow + 1) * columnsShown));

  const QModelIndex current = currentIndex();
  const bool focused = hasFocus() || viewport()->hasFocus();
  for (QRect dirty : event->region()) {
    dirty.setBottom(std::min(dirty.bottom(), contentBottom));
    dirty.setRight(std::min(dirty.right(), contentRight));
    if (!dirty.isValid()) {
      continue;
    }
    const int leftAt = header_->visualIndexAt(dirty.left());
    const int rightAt = header_->visualIndexAt(dirty.right());
    const int left = leftAt < 0 ? 0 : leftAt;
    const int right = rightAt < 0 ? header_->count() - 1 : rightAt;
    const int top = rowAt(dirty.top());
    const int bottomAt = rowAt(dirty.bottom());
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
        const QModelIndex index = model()->index(row, column, rootIndex());
        PaintCell(painter, option, index, focused && index == current);
      }
    }
    if (showGrid_) {
      PaintGrid(painter, dirty, top, bottom, left, right);
    }
  }
}

void ReportView::PaintCell(QPainter& painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index, bool focusMark) {
  QStyleOptionViewItem cell = option;
  if (selectionModel() != nullptr && selectionModel()->isSelected(index)) {
    cell.state |= QStyle::State_Selected;
  }
  if (index == hover_) {
    cell.state |= QStyle::State_MouseOver;
  }
  if (option.state & QStyle::State_Enabled) {
    const bool enabled = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
    if (!enabled) {
      cell.state &= ~QStyle::State_Enabled;
    }
    cell.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
  }
  if (focusMark) {
    cell.state |= QStyle::State_HasFocus;
  }
  style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, &painter, this);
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
  // The lines run along the bottom and right edge of each cell, half a pixel in, as a
  // table's do.
  for (int row = top; row <= bottom; ++row) {
    const int y = RowTop(row) + rowHeight_ - 1;
    painter.drawLine(QLineF(dirty.left(), y, dirty.right(), y).translated(0.5, 0.5));
  }
  for (int visual = left; visual <= right; ++visual) {
    const int column = header_->logicalIndex(visual);
    if (header_->isSectionHidden(column)) {
      continue;
    }
    const int x = header_->sectionViewportPosition(column) + header_->sectionSize(column) - 1;
    painter.drawLine(QLineF(x, dirty.top(), x, dirty.bottom()).translated(0.5, 0.5));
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
