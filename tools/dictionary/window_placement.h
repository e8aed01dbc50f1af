// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

class QWidget;

namespace wordkit {

// Puts a shown dictionary window with the top-left corner of its frame at `point`, moved down
// and right by one title-bar height for each window opened before it (`earlier`), then into
// the work area of its screen so that its whole frame, title bar included, can be seen. The
// frame is known only once the window manager has put one around the window; without a window
// manager the window counts as its own frame.
void PlaceDictionaryWindow(QWidget& window, QPoint point, int earlier);

}  // namespace wordkit
