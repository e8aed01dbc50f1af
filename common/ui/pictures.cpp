#include "ui/pictures.h"

#include <QFile>
#include <QPainter>

#include <variant>

#include "files/regular_file.h"

namespace wordkit {

// A picture's file is small beside what its decoded pixels take.
constexpr unsigned kMemoryPerByte = 64;

QImage LoadPictureFile(const QString& path) {
  const FileReadResult read =
      ReadRegularFile(QFile::encodeName(path).toStdString(), kMemoryPerByte);
  const auto* content = std::get_if<FileContent>(&read);
  if (content == nullptr) {
    return {};
  }
  const std::string_view bytes = content->View();
  return QImage::fromData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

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
