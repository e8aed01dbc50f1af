// SPDX-License-Identifier: GPL-3.0-or-later
// The report list's picture drawn ahead: a load's first rows painted while the rest of the
// book is read, shown by the first paint after the load instead of drawing every cell again.
#include "wordkeep/report_view.h"

#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QList>
#include <QPainter>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <array>

namespace wordkit {
namespace {

// Long enough for a load of a big book on a slow machine; the picture is a viewport's worth
// of pixels, so it is not kept beyond that.
constexpr int kAheadKeptMs = 5000;

// What the first `rows` rows of a model show, cell by cell.
QList<QVariant> CellsOf(const QAbstractItemModel& model, int rows) {
  QList<QVariant> cells;
  const int columns = model.columnCount();
  // The roles the cells' look is drawn from.
  std::array data{QModelRoleData(Qt::DisplayRole),    QModelRoleData(Qt::DecorationRole),
                  QModelRoleData(Qt::FontRole),       QModelRoleData(Qt::TextAlignmentRole),
                  QModelRoleData(Qt::BackgroundRole), QModelRoleData(Qt::ForegroundRole),
                  QModelRoleData(Qt::CheckStateRole)};
  cells.reserve(rows * columns * static_cast<int>(data.size() + 1));
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const QModelIndex index = model.index(row, column);
      model.multiData(index, data);
      for (const QModelRoleData& role : data) {
        cells.push_back(role.data());
      }
      cells.push_back(static_cast<int>(model.flags(index)));
    }
  }
  return cells;
}

}  // namespace

// Everything besides the cells' data that decides the viewport's pixels.
struct ReportView::Look {
  QSize viewport;
  qreal pixelRatio = 1;
  int rowHeight = 0;
  bool grid = false;
  QList<int> columns;  // for each heading in its visual order: the column, its place and width
  QList<const void*> delegates;
  const QStyle* style = nullptr;
  qint64 palette = 0;
  qint64 viewportPalette = 0;
  QString font;
  bool enabled = false;
  bool active = false;

  friend bool operator==(const Look&, const Look&) = default;
};

struct ReportView::Ahead {
  QImage picture;
  Look look;
  int rows = 0;  // drawn, from the top
  QList<QVariant> cells;
};

void ReportView::AheadDeleter::operator()(Ahead* ahead) const {
  delete ahead;
}

int ReportView::RowsOnScreen() const {
  return (viewport()->height() + rowHeight_ - 1) / rowHeight_;
}

ReportView::Look ReportView::LookNow() const {
  Look look{viewport()->size(),
            viewport()->devicePixelRatioF(),
            rowHeight_,
            showGrid_,
            {},
            {itemDelegate()},
            style(),
            palette().cacheKey(),
            viewport()->palette().cacheKey(),
            font().key(),
            isEnabled(),
            isActiveWindow()};
  for (int visual = 0; visual < header_->count(); ++visual) {
    const int column = header_->logicalIndex(visual);
    look.columns << column << header_->sectionViewportPosition(column)
                 << (header_->isSectionHidden(column) ? -1 : header_->sectionSize(column));
    look.delegates << itemDelegateForColumn(column);
  }
  return look;
}

void ReportView::PaintAhead(const QAbstractItemModel& rows) {
  if (!isVisible() || model() == nullptr || rows.columnCount() != model()->columnCount() ||
      verticalOffset() != 0 || viewport()->size().isEmpty()) {
    return;
  }
  std::unique_ptr<Ahead, AheadDeleter> ahead(new Ahead);
  ahead->look = LookNow();
  ahead->rows = std::min(rows.rowCount(), RowsOnScreen());
  ahead->cells = CellsOf(rows, ahead->rows);
  const qreal ratio = ahead->look.pixelRatio;
  ahead->picture = QImage(viewport()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
  ahead->picture.setDevicePixelRatio(ratio);
  {
    QPainter painter(&ahead->picture);
    // The viewport's own background, which is filled before each of its paints.
    painter.fillRect(viewport()->rect(), viewport()->palette().brush(viewport()->backgroundRole()));
    PaintCells(painter, QRegion(viewport()->rect()), {&rows, ahead->rows, nullptr, {}, {}, false});
  }
  ahead_ = std::move(ahead);
  const int serial = ++aheadSerial_;
  QTimer::singleShot(kAheadKeptMs, this, [this, serial] {
    if (serial == aheadSerial_) {
      ahead_.reset();
    }
  });
}

bool ReportView::ShowAhead(QPainter& painter, const QRegion& region) {
  if (!ahead_ || model() == nullptr || verticalOffset() != 0) {
    return false;
  }
  const Ahead& ahead = *ahead_;
  const int shown = std::min(RowCount(), RowsOnScreen());
  if (shown != ahead.rows || !(LookNow() == ahead.look)) {
    return false;
  }
  // Drawn with nothing selected, no focus mark and nothing under the pointer.
  const QModelIndex current = currentIndex();
  if ((hasFocus() || viewport()->hasFocus()) && current.isValid() && current.row() < shown) {
    return false;
  }
  if (hover_.isValid() && hover_.row() < shown) {
    return false;
  }
  for (int row = 0; row < shown; ++row) {
    if (selectionModel() != nullptr && selectionModel()->rowIntersectsSelection(row, rootIndex())) {
      return false;
    }
  }
  if (CellsOf(*model(), shown) != ahead.cells) {
    return false;
  }
  const qreal ratio = ahead.look.pixelRatio;
  for (const QRect& rect : region) {
    const QRectF source(rect.topLeft() * ratio, rect.size() * ratio);
    painter.drawImage(QRectF(rect), ahead.picture, source);
  }
  return true;
}

}  // namespace wordkit
