// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "flashpal/logic/companion_settings.h"
#include "flashpal/logic/screen_geometry.h"
#include "seams/profile_store.h"

namespace wordkit {

// Where the character window goes at start and what it does before it is first drawn.
struct CharacterWindowStart {
  ScreenPoint asked;   // Character/Pos_X, Pos_Y after their clamps
  ScreenPoint placed;  // where the position rule puts it: on the work area's bottom edge
  bool topMost = false;
  bool hideBeforeFirstPaint = false;
};

// The character window's creation reads, in their order: the settings of loadSettings,
// Character/TopMost, the work area, Character/Pos_X and Pos_Y (bottom-right corner by default,
// pulled back past the right or bottom edge), Talk/Hide (0 calls showBubble at once, which
// creates the bubble and writes Talk/Hide 0) and last Character/Hide.
// Without a notification area nothing else leads back to the menu, so the character window then
// stays shown whatever Character/Hide holds, and the record says so.
CharacterWindowStart StartCharacterWindow(CompanionSettings& settings, ProfileStore& store,
                                          const ScreenEdges& workArea, PixelSize picture,
                                          bool notificationArea,
                                          const std::function<void()>& showBubble);

}  // namespace wordkit
