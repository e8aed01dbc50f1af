// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBitmap>
#include <QColor>
#include <QImage>

namespace wordkit {

// The colour that is see-through and click-through on the companion's windows.
inline constexpr QRgb kSeeThroughGreen = 0xFF00FF00;

// The picture as the window shows it: blended onto the background colour by its own alpha, then
// every pure green pixel made fully transparent.
QImage KeyedSurface(const QImage& picture, const QColor& background);

// The window shape of a keyed surface: set for every pixel that is not transparent, so pure green
// is outside the window even on a desktop without a compositor.
QBitmap OpaqueShape(const QImage& keyedSurface);

}  // namespace wordkit
