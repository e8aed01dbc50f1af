#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>
#include <initializer_list>

class QPainter;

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

// A square picture drawn once for each size in pixels (a program icon at every size a desktop
// asks for); draw paints onto a transparent surface of the side it is given.
QIcon IconAtSizes(std::initializer_list<int> sides,
                  const std::function<void(QPainter&, int)>& draw);

}  // namespace wordkit
