// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/draw_aside.h"

#include <QImage>
#include <QWidget>

namespace wordkit {

void DrawAside(QWidget& widget) {
  if (widget.size().isEmpty()) {
    return;
  }
  // The format of a window's picture on an ordinary X screen, so that the letters are drawn in
  // the form the screen's paint will ask for.
  QImage aside(widget.size(), QImage::Format_RGB32);
  widget.render(&aside);
}

}  // namespace wordkit
