// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

#include <functional>

class QWidget;

namespace wordkit {

// Where the top-left corner of a window's frame goes, given the frame (title bar and borders
// included, at its present place) and the work area of its screen.
using FramePlace = std::function<QPoint(const QRect& frame, const QRect& workArea)>;

// Moves a shown window so that its frame's top-left corner stands where `place` says. A window
// manager tells the size of its frame only once it has put one around the window, and may
// still move a new window after that: the window is moved until the frame has stayed where it
// belongs for a moment. Without a window manager the window counts as its own frame.
void PlaceFrameWhenFramed(QWidget& window, FramePlace place);

// The same, with its whole frame moved into the work area as little as possible.
void FitFrameIntoWorkArea(QWidget& window);
// FitFrameIntoWorkArea each time the window is shown.
void KeepFrameInWorkArea(QWidget& window);

}  // namespace wordkit
