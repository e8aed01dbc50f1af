// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wordkit {

// Puts the application's style behind one that draws the menu and tool bars' overflow arrows
// itself. The style reads those arrows from image files, and the first picture read without a
// known format has Qt load every image plugin on the system, with the libraries they need:
// half a megabyte and some milliseconds of every start for an arrow that shows only when the
// window is too narrow for its bars. Once the application object exists.
void UseDrawnBarArrows();

}  // namespace wordkit
