// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog_units.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace wordkit {

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  baseWidth_ = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
  baseHeight_ = metrics.height();
}

}  // namespace wordkit
