// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace wordkit {

// For a window that has no task-bar button of its own and stays in front of its owner (a
// dialog, a dictionary window): iconified alone, nothing would bring it back, so it is shown
// again at once. Iconified with its owner (the owner's minimise takes it along, and some window
// managers, openbox, iconify the owner with the window whichever was asked), it is let be: the
// owner's task-bar button brings both back. Where the window manager leaves the window be when
// its owner is minimised, it is minimised and restored with it.
// The owner is the parent widget, or the window of another program that `window` is transient
// for. With `alsoWithOwner` every minimise is refused, and an iconified owner of this program
// is shown again too, for a window whose owner has no task-bar button either.
void RefuseIconify(QWidget& window, bool alsoWithOwner = false);

}  // namespace wordkit
