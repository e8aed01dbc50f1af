// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace wordkit {

// Puts a shown dictionary window, its whole frame (title bar included) in the work area of its
// screen. It is the window numbered `earlier` (0 the first) of a cascade a title bar apart
// that starts with the top-left corner of its frame at `point`, and wraps back to the area's
// top-left corner when it runs out of room. With frames to keep clear (`keepClear`, the
// companion's character and bubble) the cascade runs in the part of the work area beside them
// where the window fits, starting at its top-left corner; where none has room, as without.
// A frame larger than the work area asks `shrink` to make the window smaller by as much.
// The frame is known only once the window manager has put one around the window; without a
// window manager the window counts as its own frame.
void PlaceDictionaryWindow(QWidget& window, QPoint point, int earlier, QList<QRect> keepClear,
                           std::function<void(QSize excess)> shrink);

}  // namespace wordkit
