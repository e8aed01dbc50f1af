// SPDX-License-Identifier: GPL-3.0-or-later
#include "flashpal/logic/character_position.h"

#include <cstdint>

#include "flashpal/logic/profile_keys.h"
#include "flashpal/logic/screen_defaults.h"

namespace wordkit {

ScreenPoint ReadCharacterStart(ProfileStore& store, const ScreenEdges& workArea,
                               PixelSize picture) {
  const ScreenPoint fallback = DefaultCharacterPosition(workArea, picture);
  const ScreenPoint stored =
      ClampStoredPosition({ReadSetting(store, profile::kCharacterPosX, fallback.x),
                           ReadSetting(store, profile::kCharacterPosY, fallback.y)});
  return ClampCharacterStart(stored, workArea, picture);
}

ScreenPoint ClampCharacterStart(ScreenPoint stored, const ScreenEdges& workArea,
                                PixelSize picture) {
  ScreenPoint start = stored;
  if (start.x > workArea.right) {
    start.x = workArea.right - picture.width;
  }
  if (start.y > workArea.bottom) {
    start.y = workArea.bottom - picture.height;
  }
  return start;
}

ScreenPoint ApplyPositionRule(ScreenPoint requested, PixelSize present,
                              const ScreenEdges& workArea) {
  ScreenPoint placed{requested.x, workArea.bottom - present.height};
  if (placed.x < 0) {
    placed.x = 0;
  }
  // A hand-edited profile may ask for any left edge: add in 64 bits.
  if (std::int64_t{placed.x} + present.width > workArea.right) {
    placed.x = workArea.right - present.width;
  }
  return placed;
}

}  // namespace wordkit
