// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordkeep/pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>

#include <algorithm>

#include "ui/pictures.h"
#include "wordkeep/commands.h"

namespace wordkit {
namespace {

const QColor kInk(40, 40, 48);
const QColor kPaper(252, 252, 248);
const QColor kBlue(52, 101, 180);
const QColor kAmber(232, 180, 48);

using Drawing = PictureDrawing;

// The toolbar pictures are drawn in 16 x 15 units with a thin ink pen.
QIcon Picture(const PictureDrawing& draw) {
  return DrawnIcon(QSize(16, 15), [&draw](QPainter& painter) {
    painter.setPen(QPen(kInk, 1));
    draw(painter);
  });
}

void Page(QPainter& p, const QRectF& r) {
  p.setBrush(kPaper);
  p.drawRect(r);
}

void Lines(QPainter& p, qreal left, qreal top, qreal width, int count) {
  p.save();
  p.setPen(QPen(QColor(140, 140, 150), 1));
  for (int i = 0; i < count; ++i) {
    p.drawLine(QPointF(left, top + 2 * i), QPointF(left + width, top + 2 * i));
  }
  p.restore();
}

void DrawNew(QPainter& p) {
  p.setBrush(kPaper);
  p.drawPolygon(QPolygonF({{3.5, 0.5}, {10, 0.5}, {13.5, 4}, {13.5, 14.5}, {3.5, 14.5}}));
  p.drawPolyline(QPolygonF({{10, 0.5}, {10, 4}, {13.5, 4}}));
}

void DrawOpen(QPainter& p) {
  p.setBrush(kAmber.darker(115));
  p.drawPolygon(QPolygonF({{0.5, 2.5}, {5, 2.5}, {6.5, 4}, {13.5, 4}, {13.5, 13.5}, {0.5, 13.5}}));
  p.setBrush(kAmber);
  p.drawPolygon(QPolygonF({{0.5, 13.5}, {3, 6.5}, {15.5, 6.5}, {13.5, 13.5}}));
}

void DrawSave(QPainter& p) {
  p.setBrush(kBlue);
  p.drawRoundedRect(QRectF(1.5, 0.5, 13, 14), 1.5, 1.5);
  p.setBrush(kPaper);
  p.drawRect(QRectF(4, 0.5, 8, 5));
  p.setBrush(QColor(90, 90, 100));
  p.drawRect(QRectF(4.5, 9, 7, 5.5));
}

void DrawCut(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(4.5, 11.5), 2.5, 2.5);
  p.drawEllipse(QPointF(11.5, 11.5), 2.5, 2.5);
  p.drawLine(QPointF(5.5, 9.3), QPointF(10.5, 0.5));
  p.drawLine(QPointF(10.5, 9.3), QPointF(5.5, 0.5));
}

void DrawCopy(QPainter& p) {
  Page(p, QRectF(1.5, 0.5, 8, 10));
  Page(p, QRectF(6.5, 4.5, 8, 10));
  Lines(p, 8.5, 7, 4, 3);
}

void DrawPaste(QPainter& p) {
  p.setBrush(QColor(170, 120, 70));
  p.drawRoundedRect(QRectF(1.5, 1.5, 10, 13), 1, 1);
  p.setBrush(QColor(180, 180, 190));
  p.drawRect(QRectF(4, 0.5, 5, 3));
  Page(p, QRectF(6.5, 5.5, 8, 9));
  Lines(p, 8.5, 8, 4, 3);
}

void DrawRemoteDialog(QPainter& p) {
  Page(p, QRectF(0.5, 1.5, 15, 12));
  p.setBrush(kBlue);
  p.drawRect(QRectF(0.5, 1.5, 15, 3));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3, 6.5, 10, 2));
  p.drawRect(QRectF(3, 9.5, 6, 2));
  p.setBrush(QColor(200, 200, 210));
  p.drawRect(QRectF(10, 9.5, 3, 2));
}

void DrawOnlyWords(QPainter& p) {
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      const qreal x = 1.5 + 7 * column;
      const qreal y = 0.5 + 7.5 * row;
      p.setBrush(kBlue.lighter(140));
      p.drawRect(QRectF(x + 1, y, 4, 3.5));
      Lines(p, x, y + 5.5, 6, 1);
    }
  }
}

void DrawReport(QPainter& p) {
  Page(p, QRectF(0.5, 0.5, 15, 14));
  p.setBrush(kBlue.lighter(150));
  p.drawRect(QRectF(0.5, 0.5, 15, 3));
  Lines(p, 2, 6, 12, 4);
  p.drawLine(QPointF(5.5, 0.5), QPointF(5.5, 14.5));
}

void DrawAbout(QPainter& p) {
  p.setBrush(kBlue);
  p.drawEllipse(QRectF(1, 0.5, 14, 14));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(8, 4), 1.3, 1.3);
  p.drawRect(QRectF(7, 6.5, 2, 5.5));
}

void DrawSpeak(QPainter& p) {
  p.setBrush(kBlue);
  p.drawPolygon(
      QPolygonF({{1.5, 5.5}, {4.5, 5.5}, {8.5, 1.5}, {8.5, 13.5}, {4.5, 9.5}, {1.5, 9.5}}));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(6.5, 4.5, 5, 6), -60 * 16, 120 * 16);
  p.drawArc(QRectF(6.5, 2, 8, 11), -60 * 16, 120 * 16);
}

Drawing DrawingOf(int commandId) {
  switch (commandId) {
    case command::kFileNew:
      return DrawNew;
    case command::kFileOpen:
      return DrawOpen;
    case command::kFileSave:
      return DrawSave;
    case command::kEditCut:
      return DrawCut;
    case command::kEditCopy:
      return DrawCopy;
    case command::kEditPaste:
      return DrawPaste;
    case command::kRemoteDialog:
      return DrawRemoteDialog;
    case command::kViewOnlyWord:
      return DrawOnlyWords;
    case command::kViewReport:
      return DrawReport;
    case command::kAppAbout:
      return DrawAbout;
    case command::kEditSpeak:
      return DrawSpeak;
    default:
      return nullptr;
  }
}

// A green word book, its pages showing on the right, with a hiragana on the cover.
void DrawBook(QPainter& p, int size) {
  const qreal s = size;
  p.setPen(Qt::NoPen);
  p.setBrush(kPaper.darker(108));
  p.drawRoundedRect(QRectF(s * 0.22, s * 0.08, s * 0.70, s * 0.86), s * 0.05, s * 0.05);
  p.setBrush(QColor(38, 128, 92));
  p.drawRoundedRect(QRectF(s * 0.08, s * 0.04, s * 0.74, s * 0.90), s * 0.07, s * 0.07);
  p.setBrush(QColor(24, 92, 64));
  p.drawRect(QRectF(s * 0.08, s * 0.04, s * 0.10, s * 0.90));
  DrawThickLetters(p, QStringLiteral("あ"), QFont(), std::max(8, static_cast<int>(s * 0.50)),
                   QRectF(s * 0.18, s * 0.04, s * 0.64, s * 0.90), Qt::white, s * 0.025);
}

}  // namespace

QIcon ToolbarPicture(int commandId) {
  // A command without a button of its own gets no picture: a menu draws an item's picture in
  // place of its check mark, so even a blank one would hide the View menu's marks.
  const Drawing drawing = DrawingOf(commandId);
  return drawing ? Picture(drawing) : QIcon();
}

QIcon WordkeepIcon() {
  return IconAtSizes({16, 24, 32, 48, 64, 128, 256}, DrawBook);
}

}  // namespace wordkit
