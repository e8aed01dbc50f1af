// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "flashpal/logic/screen_geometry.h"
#include "seams/profile_store.h"

namespace wordkit {

// Where the character window is asked to go at start: Character/Pos_X and Pos_Y (the bottom-right
// corner by default), pulled back inside the work area when they lie past its right or bottom
// edge. The position rule then puts it on the bottom edge.
ScreenPoint ReadCharacterStart(ProfileStore& store, const ScreenEdges& workArea, PixelSize picture);

// The start position taken from stored values (see ReadCharacterStart).
ScreenPoint ClampCharacterStart(ScreenPoint stored, const ScreenEdges& workArea, PixelSize picture);

// The rule for every move of the character window: its top rests on the work area's bottom edge
// and it stays between the screen's left edge and the work area's right edge. It uses the
// window's present size, not the one asked for; the right edge wins when the window is wider
// than the work area.
ScreenPoint ApplyPositionRule(ScreenPoint requested, PixelSize present,
                              const ScreenEdges& workArea);

}  // namespace wordkit
