// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "flashpal/logic/screen_geometry.h"

namespace wordkit {

// Where the windows stand when the profile names no place. Only the work area's right and bottom
// edges count; they are used as absolute screen coordinates.

// The character in the bottom-right corner of the work area.
ScreenPoint DefaultCharacterPosition(const ScreenEdges& workArea, PixelSize character);

// The bubble level with the top of that character, touching its left side.
ScreenPoint DefaultBubblePosition(const ScreenEdges& workArea, PixelSize bubble,
                                  PixelSize character);

}  // namespace wordkit
