// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace wordkit {

// Paints `widget` once into a picture nobody sees. Done while the window manager maps a new
// window, it loads the fonts the widget's texts need and draws their letters into the fonts'
// caches in time otherwise spent waiting, so that the first paint on the screen finds them
// ready.
void DrawAside(QWidget& widget);

}  // namespace wordkit
