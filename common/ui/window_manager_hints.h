// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace wordkit {

// Asks the window manager to leave `window` out of task bars and pagers: it gets the states
// _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER each time it is shown (a window
// manager drops a window's states when it is hidden, and Qt keeps the states it finds on a
// window it maps). A window type alone does not do it: panels list utility windows. Call it
// before the window is first shown.
// Does nothing where the display is not an X11 one.
void KeepOutOfTaskBar(QWidget& window);
// The same for a window that is being shown now (from its show event), once.
void SkipTaskBarOnShow(QWidget& window);

// Puts `window` into the band of windows kept above the others, or takes it out, without
// making its platform window anew (as QWidget::setWindowFlag would, which hides it on the way
// and gives it another X id that the window manager knows nothing of): a shown window asks the
// window manager for the state, a window not yet shown gets it when it is shown.
void SetStaysOnTop(QWidget& window, bool onTop);

// Lets clicks through the window manager's frame around `window`, a window that takes no mouse
// input itself: a frame takes over the window's outline but not its empty input area, so it
// would catch every click that the window lets through. The frame windows between `window` and
// the screen's root get an empty input area whenever the window is put into a frame.
// Does nothing where the display is not an X11 one.
void LetClicksThroughFrame(QWidget& window);

}  // namespace wordkit
