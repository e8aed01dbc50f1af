#include "ui/pictures.h"

#include <QPainter>

namespace wordkit {

QIcon DrawnIcon(QSize units, const PictureDrawing& draw) {
  QIcon icon;
  for (int scale : {1, 2}) {
    QPixmap pixmap(units * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QIcon IconAtSizes(std::initializer_list<int> sides,
                  const std::function<void(QPainter&, int)>& draw) {
  QIcon icon;
  for (int side : sides) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter, side);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace wordkit
