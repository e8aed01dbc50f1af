// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/green_key.h"

#include <QPainter>

namespace wordkit {

QImage KeyedSurface(const QImage& picture, const QColor& background) {
  QImage surface(picture.size(), QImage::Format_ARGB32);
  surface.fill(background);
  {
    QPainter painter(&surface);
    painter.drawImage(0, 0, picture);
  }
  for (int y = 0; y < surface.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(surface.scanLine(y));
    for (int x = 0; x < surface.width(); ++x) {
      if (line[x] == kSeeThroughGreen) {
        line[x] = 0;
      }
    }
  }
  return surface;
}

QBitmap OpaqueShape(const QImage& keyedSurface) {
  return QBitmap::fromImage(keyedSurface.createAlphaMask());
}

}  // namespace wordkit
