// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/due_chart.h"

#include <QPainter>

#include <algorithm>

namespace wordkit {
namespace {

constexpr int kMargin = 6;
const QColor kBarColour(70, 120, 200);

}  // namespace

DueChart::DueChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("dueChart"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setToolTip(QStringLiteral("앞으로 30일 동안 날마다 복습할 단어 수"));
}

void DueChart::SetCounts(const std::array<int, kDueChartDays>& counts) {
  if (counts != counts_) {
    counts_ = counts;
    update();
  }
}

QSize DueChart::sizeHint() const {
  return {kDueChartDays * 12 + 2 * kMargin, fontMetrics().height() * 2 + 90};
}

QRect DueChart::Plot() const {
  const int line = fontMetrics().height();
  return rect().adjusted(kMargin + fontMetrics().horizontalAdvance(QStringLiteral("0000")),
                         kMargin + line, -kMargin, -(kMargin + line));
}

QRect DueChart::BarRoom(int day) const {
  const QRect plot = Plot();
  const int left = plot.left() + plot.width() * day / kDueChartDays;
  const int right = plot.left() + plot.width() * (day + 1) / kDueChartDays - 2;
  return QRect(QPoint(left, plot.top()), QPoint(std::max(left, right), plot.bottom()));
}

void DueChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect plot = Plot();
  const int most = std::max(1, *std::max_element(counts_.begin(), counts_.end()));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  painter.setPen(palette().color(QPalette::WindowText));
  const QRect topLabel(0, plot.top() - fontMetrics().height(), plot.left() - 3,
                       fontMetrics().height());
  painter.drawText(topLabel, Qt::AlignRight | Qt::AlignVCenter, QString::number(most));
  painter.drawText(
      QRect(0, plot.bottom() - fontMetrics().height(), plot.left() - 3, fontMetrics().height()),
      Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
  for (int day = 0; day < kDueChartDays; ++day) {
    const QRect room = BarRoom(day);
    const int count = counts_[static_cast<std::size_t>(day)];
    if (count > 0) {
      const int height = std::max(1, room.height() * count / most);
      painter.fillRect(QRect(room.left(), room.bottom() - height + 1, room.width(), height),
                       kBarColour);
    }
    if (day % 5 == 0) {
      const QString name = day == 0 ? QStringLiteral("오늘") : QStringLiteral("+%1").arg(day);
      painter.drawText(
          QRect(room.left() - 20, plot.bottom() + 2, room.width() + 40, fontMetrics().height()),
          Qt::AlignHCenter | Qt::AlignTop, name);
    }
  }
}

}  // namespace wordkit
