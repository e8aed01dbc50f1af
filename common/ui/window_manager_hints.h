// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGui/qwindowdefs.h>

#include <functional>

class QObject;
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

// Asks the window manager to leave `window` out of the windows Alt+Tab goes through and out of
// its window lists too: the states of KeepOutOfTaskBar do not do it everywhere (IceWM, Fluxbox
// read the older _WIN_HINTS for it). Call it before the window is first shown.
// Does nothing where the display is not an X11 one.
void KeepOutOfWindowCycling(QWidget& window);

// Puts `window` into the band of windows kept above the others, or takes it out, without
// making its platform window anew (as QWidget::setWindowFlag would, which hides it on the way
// and gives it another X id that the window manager knows nothing of): a shown window asks the
// window manager for the state, a window not yet shown gets it when it is shown.
void SetStaysOnTop(QWidget& window, bool onTop);

// Has the window manager take `window` (a frameless window owned by another, such as the
// companion's bubble) for an ordinary window rather than a tool window: KWin hides the tool
// windows that belong to another of every program but the active one, and would hide the
// bubble whenever another program is used. Call it before the window is first shown.
// Does nothing where the display is not an X11 one.
void AskForOrdinaryWindowType(QWidget& window);

// Whether the window manager keeps the X window of `window` iconified, as the X server has it
// now: a window manager iconifies an owner and the windows it owns one after another, and this
// program may not have heard of all of it yet. False where the display is not an X11 one.
bool IconicOnServer(WId window);
// Calls `heard` whenever the window manager changes the state of one of this program's windows
// (its WM_STATE or _NET_WM_STATE: iconified, hidden, shown), also of a window whose change Qt
// does not report as a window state, for as long as `context` lives.
// Does nothing where the display is not an X11 one.
void HearWindowStateChanges(QObject& context, std::function<void()> heard);

// Asks the window manager to show `window`, a shown widget whose X window is iconified, again:
// it is mapped once more (as the ICCCM has it), also when this program has not heard yet that
// it was iconified.
void Deiconify(QWidget& window);

// Lets clicks through the window manager's frame around `window`, a window that takes no mouse
// input itself: a frame takes over the window's outline but not its empty input area, so it
// would catch every click that the window lets through. The frame windows between `window` and
// the screen's root get an empty input area whenever the window is put into a frame.
// Does nothing where the display is not an X11 one.
void LetClicksThroughFrame(QWidget& window);

}  // namespace wordkit
