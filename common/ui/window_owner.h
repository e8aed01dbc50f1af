// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace wordkit {

// Tells the window manager once more which window owns `window`, a window with a parent
// window. A window manager ties a dialog to its owner when it takes the dialog on, and only to
// an owner it has taken on already: a dialog shown before its owner is kept in front of it once
// this is called after the owner is shown. Hiding the dialog and showing it again would do the
// same, but a window manager can lose a window shown again that quickly.
// Does nothing where the display is not an X11 one.
void RepeatOwnerToWindowManager(QWidget& window);

}  // namespace wordkit
