// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/list_printer.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>

#include "wordkeep/word_book_model.h"

namespace wordkit {
namespace {

constexpr qreal kPointSize = 11;
constexpr qreal kPadding = 0.3;  // of a line's height, around each cell's text

struct Column {
  int modelColumn;
  BlankColumn blank;
  qreal share;  // of the page's width
  bool korean;  // the meaning; the others are Japanese
};
constexpr std::array<Column, 3> kColumns{{
    {WordBookModel::kWordColumn, BlankColumn::Word, 0.25, false},
    {WordBookModel::kYomiganaColumn, BlankColumn::Reading, 0.25, false},
    {WordBookModel::kMeaningColumn, BlankColumn::Meaning, 0.5, true},
}};

QFont CjkFont(bool korean, QPaintDevice& device, bool bold = false) {
  QFont font(korean ? QStringLiteral("Noto Sans CJK KR") : QStringLiteral("Noto Sans CJK JP"));
  font.setPointSizeF(kPointSize);
  font.setBold(bold);
  return QFont(font, &device);
}

}  // namespace

int PrintRows(QPagedPaintDevice& device, const QAbstractItemModel& rows, const QString& title,
              BlankColumn blank) {
  QPainter painter(&device);
  if (!painter.isActive()) {
    return 0;
  }
  const QRectF page(QPointF(0, 0), QSizeF(device.width(), device.height()));
  const QFont japanese = CjkFont(false, device);
  const QFont korean = CjkFont(true, device);
  const QFont heading = CjkFont(true, device, true);
  const qreal line = QFontMetricsF(korean).height();
  const qreal padding = line * kPadding;
  std::array<QRectF, kColumns.size()> columns;
  qreal x = page.left();
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    columns[i] = QRectF(x, 0, page.width() * kColumns[i].share, 0);
    x += columns[i].width();
  }
  const auto cellText = [&](int row, const Column& column) {
    return blank == column.blank
               ? QString()
               : rows.index(row, column.modelColumn).data(Qt::DisplayRole).toString();
  };
  const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
  const auto rowHeight = [&](int row) {
    qreal height = line;
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      painter.setFont(kColumns[i].korean ? korean : japanese);
      const QRectF room(0, 0, columns[i].width() - 2 * padding, 1e9);
      height =
          std::max(height, painter.boundingRect(room, flags, cellText(row, kColumns[i])).height());
    }
    return height + 2 * padding;
  };

  int pages = 1;
  qreal y = page.top();
  const auto startPage = [&] {
    painter.setFont(heading);
    painter.drawText(QRectF(page.left(), y, page.width(), line), Qt::AlignLeft, title);
    y += line * 1.5;
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      const QString name =
          rows.headerData(kColumns[i].modelColumn, Qt::Horizontal, Qt::DisplayRole).toString();
      painter.drawText(QRectF(columns[i].left() + padding, y, columns[i].width(), line),
                       Qt::AlignLeft, name);
    }
    y += line + padding;
    painter.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
  };
  startPage();
  for (int row = 0; row < rows.rowCount(); ++row) {
    const qreal height = rowHeight(row);
    if (y + height > page.bottom() && y > page.top() + 3 * line) {
      device.newPage();
      ++pages;
      y = page.top();
      startPage();
    }
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
      painter.setFont(kColumns[i].korean ? korean : japanese);
      const QRectF cell(columns[i].left() + padding, y + padding, columns[i].width() - 2 * padding,
                        height - 2 * padding);
      painter.drawText(cell, flags, cellText(row, kColumns[i]));
    }
    y += height;
    painter.setPen(QPen(Qt::lightGray, 0));
    painter.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
    painter.setPen(QPen(Qt::black, 0));
  }
  return pages;
}

}  // namespace wordkit
