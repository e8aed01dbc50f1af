// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace wordkit {

// For a window that has no task-bar button of its own and stays in front of its owner (a
// dialog, a dictionary window): a minimise of the window alone would leave nothing to bring it
// back, so it is shown again at once. Some window managers (openbox) iconify the owner with it,
// which is then shown again too. A minimise of the owner that takes the window along is let be:
// the owner's task-bar button brings both back. It counts as the owner's when the owner went
// iconic too while the window was not the active one (a minimise box or key acts on the active
// window). The owner is the parent widget, or the window of another program that `window` is
// transient for. With `alsoWithOwner` every minimise is refused, for a window whose owner has
// no task-bar button either.
void RefuseIconify(QWidget& window, bool alsoWithOwner = false);

}  // namespace wordkit
