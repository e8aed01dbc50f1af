// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QObject;
class QWidget;

namespace wordkit {

// Runs `work` once, right after `painted` is first painted and its window's picture has gone
// to the screen: for work that nothing shows before then (a window's icon, the desktop theme's
// pictures) and that would otherwise hold up the first picture of a starting program. Nothing
// runs when the widget goes before it is painted, or the context before the work runs.
void AfterFirstPaint(QWidget& painted, QObject& context, std::function<void()> work);

}  // namespace wordkit
