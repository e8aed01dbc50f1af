// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace wordkit {

// The editor's own pictures, drawn here: the toolbar buttons (16 x 15; none for a command
// without a button) and the program icon.
QIcon ToolbarPicture(int commandId);
QIcon WordkeepIcon();

}  // namespace wordkit
