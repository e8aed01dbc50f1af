// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/review_marks.h"

#include <QFontMetrics>
#include <QPainter>

#include <vector>

#include "flashpal/bubble_fonts.h"
#include "flashpal/logic/mark_place.h"

namespace wordkit {
namespace {

constexpr int kGradePointSize = 18;
constexpr int kReasonPointSize = 13;
constexpr int kMarginInShape = 4;  // clear of the outline, and of a stroke's smoothed edge
constexpr int kGap = 3;

const QString kKnown = QStringLiteral("○");
const QString kForgotten = QStringLiteral("×");
constexpr ShowReason kReasons[] = {ShowReason::Step, ShowReason::Due, ShowReason::New,
                                   ShowReason::Ahead};

PictureShape ShapeOf(const QImage& surface) {
  PictureShape shape;
  shape.size = {surface.width(), surface.height()};
  shape.shown.reserve(static_cast<std::size_t>(surface.width()) *
                      static_cast<std::size_t>(surface.height()));
  for (int y = 0; y < surface.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
    for (int x = 0; x < surface.width(); ++x) {
      shape.shown.push_back(qAlpha(line[x]) != 0);
    }
  }
  return shape;
}

}  // namespace

QString ReasonSign(ShowReason reason) {
  switch (reason) {
    case ShowReason::Step:
      return QStringLiteral("習");
    case ShowReason::Due:
      return QStringLiteral("復");
    case ShowReason::New:
      return QStringLiteral("新");
    case ShowReason::Ahead:
      break;
  }
  return QStringLiteral("先");
}

void ReviewMarks::Place(const QImage& surface, QPaintDevice* device) {
  grade_ = reason_ = QRect();
  if (surface.isNull()) {
    return;
  }
  const QFontMetrics gradeMetrics(BubbleFont(kGradePointSize), device);
  const QFontMetrics reasonMetrics(BubbleFont(kReasonPointSize), device);
  gradeInk_ = gradeMetrics.tightBoundingRect(kKnown) | gradeMetrics.tightBoundingRect(kForgotten);
  reasonInk_ = QRect();
  for (ShowReason reason : kReasons) {
    reasonInk_ |= reasonMetrics.tightBoundingRect(ReasonSign(reason));
  }
  const int width = reasonInk_.width() + kGap + gradeInk_.width();
  const int height = std::max(reasonInk_.height(), gradeInk_.height());
  const std::optional<ScreenPoint> at =
      PlaceMarkInShape(ShapeOf(surface), {width, height}, kMarginInShape);
  if (!at) {
    return;
  }
  reason_ = QRect(QPoint(at->x, at->y + (height - reasonInk_.height()) / 2), reasonInk_.size());
  grade_ =
      QRect(QPoint(at->x + reasonInk_.width() + kGap, at->y + (height - gradeInk_.height()) / 2),
            gradeInk_.size());
}

void ReviewMarks::Draw(QPainter& painter, std::optional<ReviewGrade> grade,
                       std::optional<ShowReason> reason) const {
  if (grade && !grade_.isEmpty()) {
    const bool known = *grade == ReviewGrade::Known;
    painter.setFont(BubbleFont(kGradePointSize));
    painter.setPen(known ? QColor(20, 60, 200) : QColor(200, 30, 30));
    painter.drawText(grade_.topLeft() - gradeInk_.topLeft(), known ? kKnown : kForgotten);
  }
  if (reason && !reason_.isEmpty()) {
    painter.setFont(BubbleFont(kReasonPointSize));
    painter.setPen(QColor(120, 88, 60));
    painter.drawText(reason_.topLeft() - reasonInk_.topLeft(), ReasonSign(*reason));
  }
}

}  // namespace wordkit
