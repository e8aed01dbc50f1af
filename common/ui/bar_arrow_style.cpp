// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bar_arrow_style.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>

#include <algorithm>

#include "ui/pictures.h"

namespace wordkit {
namespace {

// Two chevrons, pointing right (more to the right of a bar) or down (below a column).
void DrawChevrons(QPainter& p, int side, bool down) {
  const qreal s = side;
  QPainterPath chevrons;
  for (qreal at : {0.22, 0.52}) {
    chevrons.moveTo(s * at, s * 0.25);
    chevrons.lineTo(s * (at + 0.22), s * 0.50);
    chevrons.lineTo(s * at, s * 0.75);
  }
  if (down) {
    p.translate(s, 0);
    p.rotate(90);
  }
  p.setPen(QPen(QApplication::palette().color(QPalette::WindowText), std::max(1.0, s / 10),
                Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(chevrons);
}

class DrawnBarArrowStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
      const bool down = icon == SP_ToolBarVerticalExtensionButton;
      return IconAtSizes({8, 16, 32},
                         [down](QPainter& p, int side) { DrawChevrons(p, side, down); });
    }
    return QProxyStyle::standardIcon(icon, option, widget);
  }
};

}  // namespace

void UseDrawnBarArrows() {
  QApplication::setStyle(new DrawnBarArrowStyle(QApplication::style()->name()));
}

}  // namespace wordkit
