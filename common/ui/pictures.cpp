// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <map>
#include <utility>
#include <variant>
#include <vector>

#include "files/regular_file.h"

namespace wordkit {
namespace {

// Draws each side when it is first asked for, not all of them when the icon is made: a window
// or a tray shows one or two of a program icon's sizes, and only once it is up.
class SidesIconEngine : public QIconEngine {
 public:
  SidesIconEngine(std::vector<int> sides, std::function<void(QPainter&, int)> draw)
      : sides_(std::move(sides)), draw_(std::move(draw)) {}

  QIconEngine* clone() const override { return new SidesIconEngine(*this); }
  QString key() const override { return QStringLiteral("wordkit.sides"); }
  bool isNull() override { return sides_.empty(); }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int side : sides_) {
      sizes << QSize(side, side);
    }
    return sizes;
  }

  // The smallest side that covers the size asked for, or the largest there is.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = Side(size);
    return QSize(side, side).scaled(size, Qt::KeepAspectRatio);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    QPixmap drawn = Drawn(Side(size));
    if (drawn.size() != size && !size.isEmpty()) {
      drawn = drawn.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return drawn;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect,
                        pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
  }

 private:
  int Side(const QSize& size) const {
    const int wanted = std::max(size.width(), size.height());
    for (int side : sides_) {
      if (side >= wanted) {
        return side;
      }
    }
    return sides_.back();
  }

  // Small sides are kept, because the title bar, the tray and the menus paint them again and
  // again; a large side is drawn for the one use that asks for it (the window manager's copy of
  // the window icon) and not kept. A kept picture is copied out of the image it was painted on,
  // which would otherwise hold its paint engine and the engine's buffers for good.
  QPixmap Drawn(int side) {
    auto found = drawn_.find(side);
    if (found != drawn_.end()) {
      return found->second;
    }
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw_(painter, side);
    painter.end();
    if (side > kLargestKeptSide) {
      return QPixmap::fromImage(std::move(canvas));
    }
    return drawn_.emplace(side, QPixmap::fromImage(canvas.copy())).first->second;
  }

  static constexpr int kLargestKeptSide = 64;

  std::vector<int> sides_;  // ascending
  std::function<void(QPainter&, int)> draw_;
  std::map<int, QPixmap> drawn_;
};

const char* BuiltInFormatOf(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) {
    return "png";
  }
  return bytes.starts_with("BM") ? "bmp" : nullptr;
}

}  // namespace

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
  const QByteArrayView data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // Told the format, Qt reads a PNG or BMP picture with its own reader; untold, it loads every
  // image plugin on the system and the libraries they need, to ask each whether it knows the
  // bytes. Anything else, or a picture whose start lies about it, is still asked about.
  if (const char* format = BuiltInFormatOf(bytes)) {
    QImage picture = QImage::fromData(data, format);
    if (!picture.isNull()) {
      return picture;
    }
  }
  return QImage::fromData(data);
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
  std::vector<int> ascending(sides);
  std::sort(ascending.begin(), ascending.end());
  return QIcon(new SidesIconEngine(std::move(ascending), draw));
}

void DrawThickLetters(QPainter& p, const QString& text, const QFont& face, int pixelSize,
                      const QRectF& box, const QColor& color, qreal outline) {
  QFont font(face);
  font.setPixelSize(pixelSize);
  QPainterPath letters;
  letters.addText(0, 0, font, text);
  letters.translate(box.center() - letters.boundingRect().center());
  p.setPen(QPen(color, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(color);
  p.drawPath(letters);
}

}  // namespace wordkit
