// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace wordkit {

// Some window managers (openbox) draw a minimise box on a dialog whatever its hints ask, and
// iconify the dialog's owner with it; with no panel, nothing would bring either back. A window
// kept so is shown again as soon as it is iconified, as a refused close box leaves it open.
void RefuseIconify(QWidget& window);

}  // namespace wordkit
