// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include "flashpal/logic/screen_geometry.h"

namespace wordkit {

// A Qt rectangle as the edges the companion's rules use. QRect's right() and bottom() name the
// last pixel inside; the rules' right and bottom lie just outside, so they come from the size.
inline ScreenEdges EdgesOfQtRect(const QRect& rect) {
  return EdgesOf(WindowRect{rect.x(), rect.y(), rect.width(), rect.height()});
}

}  // namespace wordkit
