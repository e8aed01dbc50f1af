// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace wordkit {

// For a window that has no task-bar button of its own and stays in front of its owner (a
// dialog, a dictionary window): a minimise of the window alone would leave nothing to bring it
// back, so it is shown again at once. Some window managers (openbox) iconify the owner with it,
// which is then shown again too. A minimise of the owner that takes the window along is let be:
// the owner's task-bar button brings both back. It counts as the owner's when the owner is
// iconified and was, of the two, the one the user had last (a minimise box, key or task-bar
// button acts on the active window); for an owner of another program, when it is iconified
// while `window` is not the active one. Where the window manager leaves the window be when its
// owner is minimised, it is minimised and restored with it.
// The owner is the parent widget, or the window of another program that `window` is transient
// for. With `alsoWithOwner` every minimise is refused, for a window whose owner has no
// task-bar button either.
void RefuseIconify(QWidget& window, bool alsoWithOwner = false);

}  // namespace wordkit
