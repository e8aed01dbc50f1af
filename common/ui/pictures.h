// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>
#include <initializer_list>

class QColor;
class QPainter;
class QRectF;
class QString;

namespace wordkit {

// A picture read from a file, or a null picture. Only a regular file is read, and without
// waiting: a FIFO or a device by that name gives no picture at once instead of blocking.
QImage LoadPictureFile(const QString& path);

// The programs draw their own small pictures in code. A drawing paints in its own units onto a
// transparent, antialiased surface.
using PictureDrawing = std::function<void(QPainter&)>;

// A picture of the given size in units, drawn at the normal and at the double pixel density, so
// it stays sharp on a high-density screen.
QIcon DrawnIcon(QSize units, const PictureDrawing& draw);

// A square picture for each size in pixels (a program icon at every size a desktop asks for),
// each drawn the first time it is asked for; draw paints onto a transparent surface of the
// side it is given.
QIcon IconAtSizes(std::initializer_list<int> sides,
                  const std::function<void(QPainter&, int)>& draw);

// Letters of `face` (its family; the size is `pixelSize`), thickened by an outline, centred in
// the box. A program passes the face its windows have loaded already: a bold face, or another
// family, would be loaded for a picture's letters alone.
void DrawThickLetters(QPainter& p, const QString& text, const QFont& face, int pixelSize,
                      const QRectF& box, const QColor& color, qreal outline);

}  // namespace wordkit
