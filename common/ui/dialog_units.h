// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QFont;

namespace wordkit {

// Dialog layouts are given in dialog units, which follow the dialog's font: a quarter of the
// font's average character width across, an eighth of its height down.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

  int X(int units) const { return (units * baseWidth_ + 2) / 4; }
  int Y(int units) const { return (units * baseHeight_ + 4) / 8; }
  QRect Rect(int x, int y, int width, int height) const {
    return QRect(X(x), Y(y), X(width), Y(height));
  }

 private:
  int baseWidth_;
  int baseHeight_;
};

}  // namespace wordkit
