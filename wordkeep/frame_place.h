// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace wordkit {

// Where the editor's main window stands after start-up, whatever the screen: its outer frame,
// title bar and borders included.
inline constexpr QRect kMainWindowPlace{0, 0, 520, 750};

// That place on the screen in use: the same where the work area holds it, shortened (and
// narrowed) to the work area where it does not, and inside it.
QRect MainWindowPlace();

// Shows a top-level window with its outer frame on the given rectangle. A window manager tells
// the size of its frame only once the window is on screen, so the window is fitted again as
// that becomes known, for a moment after it is shown.
void ShowInOuterFrame(QWidget& window, const QRect& outer);

// Where the entry dialog first stands: beside the main window, so that it covers none of the
// rows, and on the screen.
QPoint EntryDialogOrigin(const QWidget& dialog);

}  // namespace wordkit
