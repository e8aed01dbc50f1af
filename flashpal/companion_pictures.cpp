// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/companion_pictures.h"

#include <QPainter>

#include <algorithm>

#include "flashpal/bubble_fonts.h"
#include "ui/pictures.h"

namespace wordkit {
namespace {

void DrawFace(QPainter& p, int size) {
  const qreal s = size;
  p.setPen(QPen(QColor(60, 40, 30), std::max(1.0, s / 32)));
  p.setBrush(QColor(255, 214, 120));
  p.drawEllipse(QRectF(s * 0.04, s * 0.30, s * 0.62, s * 0.62));
  p.setBrush(QColor(60, 40, 30));
  p.drawEllipse(QPointF(s * 0.25, s * 0.58), s * 0.04, s * 0.05);
  p.drawEllipse(QPointF(s * 0.45, s * 0.58), s * 0.04, s * 0.05);
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(s * 0.24, s * 0.62, s * 0.22, s * 0.16), 200 * 16, 140 * 16);
  p.setBrush(Qt::white);
  p.setPen(QPen(QColor(52, 101, 180), std::max(1.0, s / 24)));
  p.drawRoundedRect(QRectF(s * 0.50, s * 0.04, s * 0.46, s * 0.38), s * 0.10, s * 0.10);
  // The bubble's family, which the companion has loaded for its first word already.
  DrawThickLetters(
      p, QStringLiteral("あ"), QFont(BubbleFontFamily()), std::max(6, static_cast<int>(s * 0.30)),
      QRectF(s * 0.50, s * 0.04, s * 0.46, s * 0.38), QColor(52, 101, 180), std::max(0.5, s / 48));
}

}  // namespace

QIcon FlashpalIcon() {
  return IconAtSizes({16, 22, 24, 32, 48, 64, 128}, DrawFace);
}

}  // namespace wordkit
