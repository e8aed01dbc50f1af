// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/report_view.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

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
  // Set again, even unchanged, the margins lay the scroll area out anew, which has the frame,
  // both scroll bars and the windows behind them painted again at every change of rows.
  if (viewportMargins() != QMargins(0, height, 0, 0)) {
    setViewportMargins(0, height, 0, 0);
  }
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

}  // namespace wordkit
